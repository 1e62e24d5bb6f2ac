#include "app/frame.h"

#include <cstdio>
#include <cstring>

#include "app/controls.h"
#include "app/desktop.h"
#include "app/framewatch.h"
#include "app/menus.h"
#include "app/worldmenu.h"
#include "app/progress.h"
#include "app/redraw.h"
#include "app/session.h"
#include "app/sharing.h"
#include "app/settingswatch.h"
#include "app/message.h"
#include "app/text.h"
#include "core/recipes.h"
#include "core/state.h"
#include "core/status.h"
#include "core/tools.h"
#include "core/view.h"
#include "core/world.h"
#include "game/mining.h"
#include "game/playing.h"
#include "game/targeting.h"
#include "app/hud.h"
#include "app/input.h"
#include "app/playjournal.h"
#include "platform/platform.h"
#include "render/device.h"
#include "render/block.h"
#include "render/geometry.h"
#include "render/scene.h"
#include "save/folderlock.h"
#include "save/optionsfile.h"
#include "save/paths.h"
#include "save/slotfiles.h"
#include "core/options.h"
#include "save/settings.h"

namespace {
struct FrameCount {
    // Frame counting for FPS: start of the measuring window and frames in it.
    int32_t FrameWindowStart = 0;
    int32_t FramesInWindow = 0;
};
FrameCount count;
} // namespace

void ResetFrameCount()
{
    SetFrameRate(0);
    count = FrameCount{};
}

// The recipe and mining tables, filled once before any game starts.
static void FillContentTables()
{
    SetupByHandRecipes();
    SetupCraftingRecipes();
    SetupFurnaceRecipes();
    SetupAnvilRecipes();
    SetupBlockResistance();
    SetupToolSettings();
}

// One copy per folder of files, before any of them is read: a second copy
// would append to the first's journal and save over its worlds. A folder
// that cannot be locked at all (a file system without locks) is played as
// before, with a line on standard error.
static bool TakeGameFolder(const GamePath& folder)
{
    int error = 0;
    switch (LockGameFolder(folder, error)) {
    case FOLDER_LOCKED: return true;
    case FOLDER_IN_USE: {
        char text[2600];
        snprintf(text, sizeof text,
                 "Quarrow e' gia' aperto su questa cartella dei file: %s\nChiudi l'altra copia del gioco e "
                 "riprova.\n\nQuarrow is already running on this folder of files: %s\nClose the other copy "
                 "of the game and try again.",
                 folder.text, folder.text);
        PlatformMessageBox(text);
        return false;
    }
    case FOLDER_LOCK_FAILED:
        fprintf(stderr, "quarrow: could not lock %s (%s): a second copy on this folder would not be stopped\n",
                folder.text, strerror(error));
        return true;
    }
    return true;
}

int32_t StartUp()
{
    // Every file lives in this folder: a game that could not write there
    // would lose its saves without a word.
    GamePath folder;
    if (!PrepareGameFolder(folder)) {
        char text[1300];
        snprintf(text, sizeof text, "Impossibile creare o scrivere la cartella dei file del gioco: %s",
                 folder.text[0] != '\0' ? folder.text : "(sconosciuta)");
        PlatformMessageBox(text);
        return -1;
    }
    if (!TakeGameFolder(folder)) return -1;
    PurgeDeletedWorlds(PlatformTime());
    SetRenderDistance(0);
    SetLanguage(1);
    LoadOptions();
    LoadOptionsFile();
    RememberLoadedSettings();
    FrameWatchStart();
    NoteWorldGridGone();
    PlatformShowCursor(false);
    char title[64];
    snprintf(title, sizeof title, "Quarrow %s", VersionText);
    // The picture is always 800 x 600; the window opens as the player left it.
    CreateD3DWindow(title, 800, 600, 0, WindowOptions);
    if (WindowReady()) FillContentTables();
    // Pads SDL does not know, from the player's own list beside the saves.
    const GamePath padMappings = ExePath("gamecontrollerdb.txt");
    if (WindowReady() && padMappings.ok) InputAddPadMappings(padMappings.text);
    ChangeScreen(STATE_START_MENU);
    ResetMenuState();
    ResetSession();
    SetLongOperationRefresh(RefreshProgressCheck);
    SetScreenInputStep(SetupKeys);
    BuildFaceMatrices();
    if (!WindowReady()) {
        PlatformShowCursor(true);
        return -1;
    }
    AudioSetVolume(SoundVolume);
    AudioOpen();  // without a device the game plays silent
    count.FrameWindowStart = PlatformClock();
    count.FramesInWindow = 0;
    return 0;
}

bool RunFrame(int32_t& exitCode)
{
    exitCode = 0;
    FrameWatchBeginFrame();
    if (PlatformWindowHidden()) {
        int message = WaitWhileHidden();
        // Hiding the window paused the game: the journal reaches the disk now.
        PlayJournalFrame();
        FrameWatchEndFrame();
        return message != MSG_QUIT;
    }
    // A quit taken here still lets this iteration run; the loop ends after it.
    int message = PlatformPeekMessage();
    TakeWindowMessage(message);
    // A world dropped onto the window opens from the menus.
    char dropped[sizeof(GamePath{}.text)];
    if (PlatformTakeDroppedFile(dropped, sizeof dropped)) NoteSharedFileToOpen(dropped);
    if (DrawD3DScene() < 0 || SetupKeys() < 0) {
        exitCode = -1;
        return false;
    }
    PlayJournalFrame();
    SaveSettingsIfChanged();
    PlatformShowCursor(!PointerCaptured(State));
    PlatformSetFrameRate(FrameRateNow());
    // More frames than the display shows are wasted. The swap waits for the
    // refresh where the display can (vsync); where it cannot (a software or
    // remote X server, a driver without vsync) this wait does, so that the
    // game does not keep a core busy drawing frames nobody sees.
    PlatformWaitForRefresh();
    count.FramesInWindow++;
    if (PlatformClock() - count.FrameWindowStart > 999) {
        SetFrameRate(count.FramesInWindow);
        count.FrameWindowStart = PlatformClock();
        count.FramesInWindow = 0;
    }
    ClearPolygonCount();
    FrameWatchEndFrame();
    return message != MSG_QUIT;
}

int32_t ShutDown()
{
    // First, while there is time: a logout sends SIGKILL soon after SIGTERM.
    EndPlayJournal();
    WaitForBackup();
    AudioClose();
    SaveOptions();
    // The player's options are kept even when the window cannot say where it is.
    WindowPlacement placement = WindowOptions;
    PlatformGetWindowPlacement(placement);
    KeepWindowPlacement(placement);
    SaveOptionsFile();
    FreeWorld();
    ReleaseGameFolder(); // every file of the folder is written
    if (KillD3DWindow() < 0) {
        PlatformMessageBox("Errore nella chiusura dell'applicazione");
        PlatformShowCursor(true);
        return -1;
    }
    return 0;
}

int32_t GameMain()
{
    if (StartUp() < 0) return -1;
    int32_t exitCode = 0;
    while (RunFrame(exitCode)) {
    }
    if (exitCode < 0) return -1;
    return ShutDown();
}

// The drawing branch of a screen; null for screens that draw nothing.
typedef void (*ScreenDraw)();

// The world, its marks, then the overlay on top.
static void DrawPlaying()
{
    DrawPlayingScene();
    DrawPlayingOverlay();
}

static void DrawWaitingMessage() { DrawMessage(FPS); }

static ScreenDraw DrawBranch(uint8_t state)
{
    switch (state) {
    case STATE_PROGRESS: return DrawProgressScreen;
    case STATE_START_MENU: return DrawStartMenu;
    case STATE_PLAYING: return DrawPlaying;
    case STATE_DEATH: return DrawDeathScreen;
    case STATE_INVENTORY:
    case STATE_CHEST: return DrawItemScreen;
    case STATE_OPTIONS: return DrawOptionsMenu;
    case STATE_QUIT: return DrawQuitMenu;
    case STATE_PAUSE: return DrawPauseMenu;
    case STATE_WORLD_SLOTS: return DrawWorldSlotMenu;
    case STATE_RECOVERY: return DrawRecoveryMenu;
    case STATE_CONTROLS: return DrawControlsMenu;
    case STATE_DISCARD: return DrawDiscardMenu;
    case STATE_WORLD_MENU: return DrawWorldMenu;
    case STATE_WORLD_FORM: return DrawWorldForm;
    case STATE_WORLD_LIST: return DrawWorldList;
    case STATE_WORLD_QUESTION: return DrawWorldQuestion;
    default: return nullptr;
    }
}

// Before a playing frame is drawn: what the player sees and aims at, and
// the mining that follows from the aim. These are rules: they run whether
// or not the frame is drawn, and mining and placing in this frame's input
// step act on this target.
static void AimPlayingFrame()
{
    SetupView();
    FindTarget();
    StopMiningOffTarget();
}

// A playing frame that is drawn: the device's camera and the light volume.
// Drawing only reads them.
static void PreparePlayingFrame()
{
    PreparePlayingScene();
    NoteProjectionMade(); // the device now has the projection and fog of this distance
}

int32_t DrawD3DScene()
{
    if (!DevExists()) {
        PlatformMessageBox("Errore nel caricamento del Device.");
        return E_FAIL;
    }
    // A message in the window is drawn over whatever screen waits under it.
    ScreenDraw draw = MessageShown() ? DrawWaitingMessage : DrawBranch(State);
    // A generation abandoned by closing the window leaves a world that must not be read.
    const bool playing = draw != nullptr && State == STATE_PLAYING && !MessageShown() && WorldPlayable();
    if (playing) AimPlayingFrame();
    // The picture on screen stays when this one would be the same.
    if (!PictureNeedsDrawing()) return S_OK;
    if (draw != nullptr) {
        if (playing) PreparePlayingFrame();
        if (!DevBeginScene()) {
            PlatformMessageBox("Impossibile creare la scena.");
            return E_FAIL;
        }
        draw();
        DevEndScene();
    }
    // Read before the swap: afterwards the back buffer holds nothing certain.
    if (TakeScreenshotRequest()) {
        const GamePath path = NextScreenshotPath();
        if (path.ok) DevSaveScreenshot(path.text); // a failure is not reported
    }
    DevPresent();
    NotePictureDrawn();
    return S_OK;
}

int32_t RefreshProgressCheck(int32_t& uTime)
{
    FrameWatchLongWork();
    if (PlatformClock() < uTime + 250) return PROGRESS_GO_ON;
    if (DrawD3DScene() < 0) return E_FAIL;
    uTime = PlatformClock();
    // In the progress state the input step only samples the devices, so the
    // first frame after the work does not see it all as elapsed time.
    SetupKeys();
    if (PlatformPeekMessage() == MSG_QUIT) {
        PlatformPostQuit();
        return PROGRESS_QUIT;
    }
    return PROGRESS_GO_ON;
}
