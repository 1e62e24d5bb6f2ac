#include "app/menus.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/controls.h"
#include "app/menukit.h"
#include "app/text.h"
#include "core/options.h"
#include "core/state.h"
#include "core/status.h"
#include "core/textures.h"
#include "core/view.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "save/worldcard.h"
#include "save/worldfile.h"
#include "app/newgame.h"
#include "app/saveload.h"
#include "app/playjournal.h"
#include "app/recovery.h"
#include "app/session.h"
#include "app/worldmenu.h"
#include "save/journal.h"

namespace {
struct MenuHighlights {
    uint8_t StartMenu = 1;
    uint8_t Options = 0;
    uint8_t Quit = 0;
    uint8_t Discard = 0;
};
MenuHighlights menus;
} // namespace
const uint8_t& StartMenu = menus.StartMenu;
const uint8_t& Options = menus.Options;
const uint8_t& Quit = menus.Quit;
const uint8_t& Discard = menus.Discard;

void SetStartMenuEntry(uint8_t entry) { menus.StartMenu = entry; }

void ResetMenuState()
{
    menus = MenuHighlights{};
}

namespace {

// The frame rate, Rendering, Language, the player options stepped in place (the pad's look
// speed the last of them), the controls screen, Cancel.
enum : uint8_t {
    OPTION_FRAME_RATE = 1, OPTION_RENDERING, OPTION_LANGUAGE, OPTION_VOLUME, OPTION_MOUSE, OPTION_FOV, OPTION_INVERT,
    OPTION_LOOK, OPTION_CONTROLS, OPTION_CANCEL,
};

}  // namespace

// --- Start menu -------------------------------------------------------------------

static const int32_t StartRows[3] = {280, 300, 320};

void DrawStartMenu()
{
    DrawMenuBackground(MarkerRow(StartRows, 3, menus.StartMenu));
    D3DPrint(400, 280, MenuTextColour, "%s", Tr("Play", "Gioca"));
    D3DPrint(400, 300, MenuTextColour, "%s", Tr("Options", "Opzioni"));
    D3DPrint(400, 320, MenuTextColour, "%s", Tr("Quit", "Esci"));
    DrawFooter(FPS);
}

int32_t KeysStartMenu()
{
    // A shared world given on the command line or dropped onto the window.
    if (TakeSharedFileToOpen()) return S_OK;
    MoveHighlight(menus.StartMenu, 3, true);
    if (Choose(MenuChooseHeld())) {
        if (menus.StartMenu == 1) {
            ChangeScreen(STATE_WORLD_SLOTS);
            SetWorldSlot(1);
        } else if (menus.StartMenu == 2) {
            ChangeScreen(STATE_OPTIONS);
            menus.Options = OPTION_CANCEL;
        } else if (menus.StartMenu == 3) {
            ChangeScreen(STATE_QUIT);
            menus.Quit = 2;
        }
    }
    if (Choose(MenuBackHeld())) {
        ChangeScreen(STATE_QUIT);
        menus.Quit = 2;
    }
    return S_OK;
}

// --- Options --------------------------------------------------------------------------

// The frame rate came last and sits above the rest, which keep their places.
static const int32_t OptionRows[OPTION_CANCEL] = {260, 280, 300, 320, 340, 360, 380, 400, 420, 440};

void DrawOptionsMenu()
{
    static const char* const DistanceEnglish[5] = {"Tiny", "Short", "Normal", "Long", "Far"};
    static const char* const DistanceItalian[5] = {"Vicinissima", "Vicina", "Normale", "Lontana",
                                                   "Lontanissima"};
    DrawMenuBackground(MarkerRow(OptionRows, OPTION_CANCEL, menus.Options));
    const int rate = FrameRateNow();
    char rateText[16];
    snprintf(rateText, sizeof rateText, "%d/s", rate);
    if (rate == FrameRateDisplay) snprintf(rateText, sizeof rateText, "%s", Tr("display's", "dello schermo"));
    if (rate == FrameRateUnlimited) snprintf(rateText, sizeof rateText, "%s", Tr("unlimited", "illimitati"));
    D3DPrint(400, 260, MenuTextColour, "%s: %s", Tr("Frame rate", "Fotogrammi"), rateText);
    D3DPrint(400, 280, MenuTextColour, "Rendering:");
    if (RAM <= 4)
        D3DPrint(480, 280, MenuTextColour, "%s (%d m)", Tr(DistanceEnglish[RAM], DistanceItalian[RAM]),
                 ViewHalfSide(RAM));
    D3DPrint(400, 300, MenuTextColour, "%s:", Tr("Language", "Lingua"));
    D3DPrint(480, 300, MenuTextColour, Lang == 1 ? "Italiano" : "English");
    D3DPrint(400, 320, MenuTextColour, "Volume: %d%%", SoundVolume);
    D3DPrint(400, 340, MenuTextColour, "%s: %d%%", Tr("Mouse sensitivity", "Sensibilita' mouse"),
             MouseSensitivities[MouseStep < NumMouseSteps ? MouseStep : DefaultMouseStep]);
    D3DPrint(400, 360, MenuTextColour, "%s: %d", Tr("Field of view", "Campo visivo"),
             FieldsOfView[FovStep < NumFovSteps ? FovStep : DefaultFovStep]);
    D3DPrint(400, 380, MenuTextColour, "%s: %s", Tr("Inverted mouse", "Mouse invertito"),
             InvertMouse == 1 ? Tr("Yes", "Si'") : "No");
    D3DPrint(400, 400, MenuTextColour, "%s: %d\xC2\xB0/s", Tr("Look speed (pad)", "Velocit\xC3\xA0 visuale (pad)"),
             LookSpeeds[LookStep < NumLookSteps ? LookStep : DefaultLookStep]);
    D3DPrint(400, 420, MenuTextColour, "%s", Tr("Controls", "Comandi"));
    D3DPrint(400, 440, MenuTextColour, "%s", Tr("Cancel", "Annulla"));
    DrawFooter(FPS);
}

// One step of a player option: up with wrap for Return, down or up without
// wrap for Left and Right.
static uint8_t StepOption(uint8_t value, int count, int direction, bool wrap)
{
    const int next = value + direction;
    if (next >= count) return wrap ? 0 : value;
    if (next < 0) return value;
    return static_cast<uint8_t>(next);
}

// Return (+1, wrapping), Left (-1) or Right (+1) on one of the player options.
static void ChangePlayerOption(int direction, bool wrap)
{
    switch (menus.Options) {
    case OPTION_VOLUME:
        SetSoundVolume(static_cast<uint8_t>(10 * StepOption(SoundVolume / 10, 11, direction, wrap)));
        AudioSetVolume(SoundVolume);
        break;
    case OPTION_MOUSE: SetMouseStep(StepOption(MouseStep, NumMouseSteps, direction, wrap)); break;
    case OPTION_FOV:
        SetFovStep(StepOption(FovStep, NumFovSteps, direction, wrap));
        RequestProjection(); // the projections follow on the next playing frame
        break;
    case OPTION_INVERT: SetInvertMouse(InvertMouse == 1 ? 0 : 1); break;
    case OPTION_LOOK: SetLookStep(StepOption(LookStep, NumLookSteps, direction, wrap)); break;
    case OPTION_FRAME_RATE:
        SetFrameRateStep(StepOption(FrameRateStep, NumFrameRateSteps, direction, wrap));
        break;
    default: break;
    }
}

int32_t KeysOptionsMenu()
{
    MoveHighlight(menus.Options, OPTION_CANCEL, false);
    if (Choose(MenuChooseHeld())) {
        if (menus.Options == OPTION_RENDERING) {
            NextRenderDistance(); // the fog and far plane follow on the next playing frame
        } else if (menus.Options == OPTION_LANGUAGE) {
            SetLanguage(Lang == 1 ? 2 : 1);
        } else if (menus.Options == OPTION_CONTROLS) {
            ChangeScreen(STATE_CONTROLS);
            OpenControlsMenu();
        } else if (menus.Options == OPTION_CANCEL) {
            ChangeScreen(STATE_START_MENU);
        } else {
            ChangePlayerOption(+1, true);
        }
    }
    if ((menus.Options >= OPTION_VOLUME && menus.Options <= OPTION_LOOK) || menus.Options == OPTION_FRAME_RATE) {
        const bool left = MenuLeftHeld(), right = MenuRightHeld();
        if (left != right && Choose(true)) ChangePlayerOption(left ? -1 : +1, false);
    }
    if (Choose(MenuBackHeld())) ChangeScreen(STATE_START_MENU);
    return S_OK;
}

// --- Quit confirmation ----------------------------------------------------------------

void DrawQuitMenu()
{
    const QuestionLine lines[] = {{400, Tr("Do you want to quit?", "Uscire?")}};
    DrawQuestion(lines, 1, 280, menus.Quit);
}

int32_t KeysQuitMenu()
{
    const Answer answer = QuestionKeys(menus.Quit, false);
    if (answer == ANSWER_YES) PlatformPostQuit();
    else if (answer != ANSWER_NONE) ChangeScreen(STATE_START_MENU);
    return S_OK;
}

// --- Pause menu ---------------------------------------------------------------------------

static const int32_t PauseRows[3] = {290, 310, 330};

void DrawPauseMenu()
{
    DrawMenuBackground(MarkerRow(PauseRows, 3, Pause));
    D3DPrint(400, 270, MenuTextColour, "%s", Tr("Pause", "Pausa"));
    D3DPrint(400, 290, MenuTextColour, "%s", Tr("Continue", "Continua"));
    D3DPrint(400, 310, MenuTextColour, "%s", Tr("Save", "Salva"));
    D3DPrint(400, 330, MenuTextColour, "%s", Tr("Quit without saving", "Esci senza salvare"));
    DrawFooter(FPS);
}

static void ContinuePlaying()
{
    ChangeScreen(STATE_PLAYING);
    ConvertJumpClock(); // a jump or fall goes on where it stopped
    SetSelectedRecipe(0);
}

// The world left as it was last saved; its journal is kept as the .bak,
// the one way back should the answer have been a slip.
static void QuitWithoutSaving()
{
    LeaveWorld();
    DropPlayJournal();
    ChangeScreen(STATE_START_MENU);
}

int32_t KeysPauseMenu()
{
    uint8_t entry = Pause;
    MoveHighlight(entry, 3, false);
    SetPauseEntry(entry);
    if (MenuChooseHeld() && MenuGateOpen()) {
        if (!ReturnLatched) AudioPlay(SND_MENU_CHOOSE);
        if (Pause == 1) {
            ContinuePlaying();
        } else if (Pause == 2 && !ReturnLatched) {
            // One save per press: the save's own closing input step sees
            // Return still held and leaves it latched.
            LatchReturn();
            NoteMenuAction();
            SetSaving(true);
            SaveGame();
            SetSaving(false);
        } else if (Pause == 3) {
            // Play a Save would keep is not dropped by one press: asked first, No highlighted.
            if (JournalPlayMs > 0) {
                menus.Discard = 2;
                ChangeScreen(STATE_DISCARD);
            } else {
                QuitWithoutSaving();
            }
        }
        // After a save this is the reading of its last redraw.
        NoteMenuAction();
    }
    if (Choose(MenuBackHeld() || ActionHeld(ACT_PAUSE))) ContinuePlaying();
    return S_OK;
}

// --- Quitting without saving -------------------------------------------------------------

void DrawDiscardMenu()
{
    char played[32], lost[160];
    FormatPlayTime(JournalPlayMs, played, sizeof played);
    snprintf(lost, sizeof lost, Tr("The play since the last Save (%s) will be lost.",
                                   "Il gioco dall'ultimo salvataggio (%s) andra' perso."),
             played);
    const QuestionLine lines[] = {{400, Tr("Quit without saving?", "Uscire senza salvare?")}, {0, lost}};
    DrawQuestion(lines, 2, 270, menus.Discard);
}

int32_t KeysDiscardMenu()
{
    const Answer answer = QuestionKeys(menus.Discard, false);
    if (answer == ANSWER_YES) QuitWithoutSaving();
    else if (answer != ANSWER_NONE) ChangeScreen(STATE_PAUSE);
    return S_OK;
}

// --- World slots -------------------------------------------------------------------------

static const int32_t SlotRows[5] = {260, 280, 300, 320, 340};
static const int32_t CardLineY = 400; // the plank under the slots

void FormatCardLine(const WorldCard& card, char* out, int size)
{
    const uint64_t seconds = card.PlaySeconds;
    char played[40];
    if (seconds >= 3600)
        snprintf(played, sizeof played, "%" PRIu64 " h %02u min", seconds / 3600, static_cast<unsigned>(seconds / 60 % 60));
    else
        snprintf(played, sizeof played, "%u min %02u s", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
    char last[32] = "?";
    const time_t when = static_cast<time_t>(card.LastPlayed);
    struct tm local {};
    if (localtime_r(&when, &local) != nullptr) strftime(last, sizeof last, "%d/%m/%Y %H:%M", &local);
    snprintf(out, static_cast<size_t>(size), "%s %" PRId32 "  \xC2\xB7  %s  \xC2\xB7  %s", Tr("Seed", "Seme"), card.Seed,
             played, last);
}

void DrawWorldSlotMenu()
{
    static const char* const English[5] = {"World1", "World2", "World3", "World4", "Cancel"};
    static const char* const Italian[5] = {"Mondo1", "Mondo2", "Mondo3", "Mondo4", "Annulla"};
    DrawMenuBackground(MarkerRow(SlotRows, 5, Wld));
    // A used slot's card: its name, where a player gave one, and for the
    // highlighted slot its seed, play time and last Save on the board's
    // next row.
    WorldCard cards[5] = {};
    bool used[5] = {}, carded[5] = {};
    for (int slot = 1; slot <= 4; slot++) {
        used[slot] = WorldFileExists(slot);
        carded[slot] = used[slot] && ReadWorldCard(slot, cards[slot]);
    }
    for (int entry = 1; entry <= 5; entry++) {
        const bool named = entry <= 4 && carded[entry] && cards[entry].Name[0] != '\0';
        D3DPrint(400, SlotRows[entry - 1], MenuTextColour, "%s",
                 named ? cards[entry].Name : Tr(English[entry - 1], Italian[entry - 1]));
    }
    if (Wld >= 1 && Wld <= 4 && carded[Wld]) {
        char line[120];
        FormatCardLine(cards[Wld], line, sizeof line);
        // Centred by characters, not bytes (the line holds two middle dots),
        // at the 5.6 pixels a character of this line takes on average.
        int32_t characters = 0;
        for (const char* c = line; *c != '\0'; c++) characters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
        D3DPrint(400 - 28 * characters / 10, CardLineY, MenuTextColour, "%s", line);
        const char* hint = Tr("Tab / pad X: this world's menu", "Tab / X del pad: il menu di questo mondo");
        D3DPrint(400 - 28 * static_cast<int32_t>(strlen(hint)) / 10, CardLineY + 20, MenuTextColour, "%s", hint);
    }
    JournalPresence journals[5] = {};
    bool anyUnsaved = false;
    for (int slot = 1; slot <= 4; slot++) {
        journals[slot] = JournalPresenceOf(slot);
        if (journals[slot] == JOURNAL_SAVED) journals[slot] = JOURNAL_NONE; // the file holds its play
        anyUnsaved = anyUnsaved || journals[slot] != JOURNAL_NONE;
    }
    // The longer labels of unsaved play would run off the board at 550: the
    // column moves left while one is shown.
    const int32_t x = anyUnsaved ? 470 : 550;
    const char* unsaved = Tr("unsaved play", "partita non salvata");
    for (int slot = 1; slot <= 4; slot++) {
        const int32_t y = 240 + 20 * slot;
        const JournalPresence journal = journals[slot];
        if (used[slot]) {
            if (journal == JOURNAL_NONE) D3DPrint(x, y, MenuTextColour, "400MB");
            else D3DPrint(x, y, MenuTextColour, "400MB \xE2\x80\x93 %s", unsaved);
        } else if (journal == JOURNAL_SEED_PLAY) {
            D3DPrint(x, y, MenuTextColour, "(%s)", Tr("Unsaved new world", "Mondo nuovo non salvato"));
        } else if (journal != JOURNAL_NONE) {
            D3DPrint(x, y, MenuTextColour, "(%s \xE2\x80\x93 %s)", Tr("Empty", "Vuoto"), unsaved);
        } else {
            D3DPrint(x, y, MenuTextColour, "(%s)", Tr("Empty", "Vuoto"));
        }
    }
    DrawFooter(FPS);
}

int32_t KeysWorldSlotMenu()
{
    if (TakeSharedFileToOpen()) return S_OK;
    uint8_t slot = Wld;
    MoveHighlight(slot, 5, false);
    SetWorldSlot(slot);
    if (Wld >= 1 && Wld <= 4 && Choose(WorldMenuInputHeld())) {
        OpenWorldMenu();
        return S_OK;
    }
    if (MenuChooseHeld() && MenuGateOpen()) {
        if (!ReturnLatched) AudioPlay(SND_MENU_CHOOSE);
        if (Wld == 5) {
            ChangeScreen(STATE_START_MENU);
        } else if (Wld >= 1 && Wld <= 4 && !ReturnLatched) {
            LatchReturn();
            // Unsaved play asks first; otherwise the slot's world or a new one.
            if (ChooseSlot() < 0) return E_FAIL;
        }
        // After a long operation this is the reading of its last redraw.
        NoteMenuAction();
    }
    if (Choose(MenuBackHeld())) ChangeScreen(STATE_START_MENU);
    return S_OK;
}

// --- Recovering a slot's unsaved play ---------------------------------------------------

void DrawRecoveryMenu()
{
    char played[32], playLine[64];
    FormatPlayTime(RecoveryOffer.PlayMs, played, sizeof played);
    snprintf(playLine, sizeof playLine, "%s: %s", Tr("Play", "Gioco"), played);
    char written[32] = "", writtenLine[80];
    const time_t when = static_cast<time_t>(RecoveryOffer.LastWritten);
    struct tm local;
    if (localtime_r(&when, &local) != nullptr) strftime(written, sizeof written, "%d/%m/%Y %H:%M", &local);
    snprintf(writtenLine, sizeof writtenLine, "%s: %s", Tr("Last written", "Ultima scrittura"), written);
    const QuestionLine lines[] = {
        {400, Tr("Recover the unsaved play?", "Recuperare la partita non salvata?")}, {400, playLine}, {400, writtenLine}};
    DrawQuestion(lines, 3, 260, Recover);
}

int32_t KeysRecoveryMenu()
{
    uint8_t entry = Recover;
    const Answer answer = QuestionKeys(entry, true);
    SetRecoveryEntry(entry);
    if (answer == ANSWER_YES || answer == ANSWER_NO) {
        const int32_t status = answer == ANSWER_YES ? RecoverSlot() : DeclineRecovery();
        if (status < 0) return E_FAIL;
        // After a long operation this is the reading of its last redraw.
        NoteMenuAction();
    } else if (answer == ANSWER_BACK) {
        ChangeScreen(STATE_WORLD_SLOTS);
    }
    return S_OK;
}
