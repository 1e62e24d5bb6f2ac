#include "app/saveload.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/newgame.h"
#include "core/progress.h"
#include "core/state.h"
#include "core/status.h"
#include "game/input.h"
#include "platform/platform.h"
#include "save/worldfile.h"
#include "worldgen/daycycle.h"
#include "app/message.h"
#include "app/playjournal.h"
#include "app/session.h"
#include "app/text.h"
#include "app/sharing.h"
#include "app/worldchanges.h"
#include "core/random.h"
#include "game/newplayer.h"
#include "save/journal.h"
#include "save/slotfiles.h"
#include "save/worldcard.h"
#include "worldgen/newgame.h"

namespace {
struct SaveLoadState {
    int32_t SaveRedrawTime = 0;
    WorldFileStamp LastWorldStamp = {0, 0};
};
SaveLoadState saveload;
} // namespace
const int32_t& SaveRedrawTime = saveload.SaveRedrawTime;
const WorldFileStamp& LastWorldStamp = saveload.LastWorldStamp;

// The loaded file between its check and the end of the load.
static WorldFileData Loaded;

// Why a slot could not be written, for the message box.
static const char* WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "spazio su disco esaurito";
    case EACCES:
    case EPERM:
    case EROFS: return "scrittura non permessa";
    default: return "errore di scrittura";
    }
}

// Why a slot's file could not be read, for the message box.
static const char* ReadFailureReason(int error)
{
    switch (error) {
    case ENOENT: return "e' un collegamento a un file che non esiste";
    case ELOOP: return "e' un collegamento che rimanda a se stesso";
    case EISDIR: return "e' una cartella";
    case EACCES:
    case EPERM: return "lettura non permessa";
    case ENOMEM: return "memoria insufficiente";
    case EINVAL: return "non e' un file";
    default: return "errore di lettura";
    }
}

// The card of the world in play, written beside the slot's files; a card
// that cannot be written costs nothing but its line on standard error.
static void KeepCard(const WorldCard& card)
{
    SetCardInPlay(card);
    int error = 0;
    if (!WriteWorldCard(Wld, card, error))
        fprintf(stderr, "World%d: its card (Mondo%d.info) could not be written: %s\n", Wld, Wld, strerror(error));
}

// The card as this Save leaves it: played until now, for the play since
// the last Save (or load).
static void UpdateCardOnSave()
{
    WorldCard card = CardInPlay;
    card.Seed = Seed;
    card.LastPlayed = PlatformTime();
    card.PlaySeconds += (JournalPlayMs + 500) / 1000;
    KeepCard(card);
}

int32_t SaveGame()
{
    const uint8_t previous = State;
    ChangeScreen(STATE_PROGRESS);
    Progress progress = MakeProgress(RefreshLongOperation, saveload.SaveRedrawTime);
    int error = 0;
    WorldFileStamp stamp{0, 0};
    const WorldFileResult result =
        WriteWorldFiles(Wld, progress, error, &stamp, JournalSlot == Wld ? CommitPlayJournal : nullptr);
    saveload.SaveRedrawTime = progress.uTime;
    // The window was closed: nothing is written and the program is ending.
    if (result == WORLD_ABANDONED) return S_OK;
    ChangeScreen(previous);
    if (result == WORLD_BAD_SLOT || result == WORLD_REDRAW_FAILED) return E_FAIL;
    // The box says what is on disk: the old world, or the new one without
    // its seed file or without the folder's flush.
    const bool saved = result == WORLD_DONE || result == WORLD_SEED_NOT_SAVED || result == WORLD_NOT_SYNCED;
    // Only once the new world file has its name does the journal start over
    // on it. A crash before the rename finds the old file and its journal; a
    // crash just after it, the new file, which holds all the play, and the
    // old journal ending with the commit that names it: the slot loads quietly.
    if (saved) {
        saveload.LastWorldStamp = stamp;
        UpdateCardOnSave();
        BackUpWorldInPlay(Wld, stamp);
        StartPlayJournalOnFile(Wld, stamp);
    }
    if (result != WORLD_DONE) {
        char text[240];
        if (result == WORLD_SEED_NOT_SAVED)
            snprintf(text, sizeof text, "Il Mondo%d e' stato salvato, ma non il file del suo seme (SemeM%d.data): %s.",
                     Wld, Wld, WriteFailureReason(error));
        else if (result == WORLD_NOT_SYNCED)
            snprintf(text, sizeof text,
                     "Il Mondo%d e' stato salvato, ma il sistema non ha confermato che sia sul disco: %s.", Wld,
                     WriteFailureReason(error));
        else
            snprintf(text, sizeof text, "Impossibile salvare il Mondo%d: %s.", Wld, WriteFailureReason(error));
        SayToPlayer(text);
        // The Return that closed the box must not start another save at once.
        NoteMenuActionAfterWait();
    }
    // The screen the save came from takes one input step of its own.
    RunScreenInputStep();
    return saved ? S_OK : E_FAIL;
}

// The device as the progress screen of a load draws it.
static void PrepareProgressDevice()
{
    PrepareLongOperationDevice();
    DevSetRenderState(RS_AMBIENT, 0x00080808);
}

// A load that ends without a world to play: the file is let go and the
// screen it came from comes back.
static int32_t Refuse(uint8_t previous, const char* message)
{
    CloseWorldFile(Loaded);
    ChangeScreen(previous);
    if (message != nullptr) SayToPlayer(message);
    return E_FAIL;
}

// The values a loaded world starts with that its file does not hold.
static void StartLoadedWorld()
{
    ClearTarget();
    SelectCell(0);
    ShowOverlay(1);
    SetSelectedRecipe(0);
    RefreshDaylight();
    // A missing or unreadable seed file leaves the time of the load.
    int32_t seed = PlatformTime();
    ReadSeedFile(Wld, seed);
    SetSeed(seed);
    // The card follows the seed file. A world saved before cards gets its
    // card from it (a seed of the clock is the time it was made).
    WorldCard card{};
    if (ReadWorldCard(Wld, card) && card.Seed == seed) {
        SetCardInPlay(card);
    } else {
        card = WorldCard{};
        card.Seed = seed;
        card.Created = seed > 0 ? seed : PlatformTime();
        card.LastPlayed = PlatformTime();
        card.GeneratorVersion = 1;
        KeepCard(card);
    }
    PreparePlayingDevice();
}

int32_t LoadGame()
{
    const uint8_t previous = State;
    ChangeScreen(STATE_PROGRESS);
    Progress progress = MakeProgress(RefreshLongOperation, PlatformClock());

    // The whole file is read and checked before anything of the game changes.
    int error = 0;
    char text[160];
    switch (OpenWorldFile(Wld, Loaded, error)) {
    case WORLD_DONE: break;
    case WORLD_BAD_SLOT: return Refuse(previous, nullptr);
    case WORLD_DAMAGED:
        snprintf(text, sizeof text, "Il file del Mondo%d e' danneggiato: il mondo non puo' essere caricato.", Wld);
        return Refuse(previous, text);
    default:
        snprintf(text, sizeof text, "Impossibile leggere il file del Mondo%d: %s.", Wld, ReadFailureReason(error));
        return Refuse(previous, text);
    }
    PrepareProgressDevice();

    switch (PrepareFirstGame(progress)) {
    case FIRST_GAME_READY: break;
    case FIRST_GAME_QUIT: CloseWorldFile(Loaded); return LOAD_ABANDONED;
    case FIRST_GAME_FAILED: return Refuse(previous, nullptr);
    case FIRST_GAME_NO_MEMORY: return Refuse(previous, "Memoria insufficiente per caricare il mondo.");
    }

    // The cells play changed: kept by the slot's backup of this file, or
    // found once by making the seed's world and comparing.
    SharedWorld backup;
    const bool backedUp = FindBackupOf(Wld, Loaded.Stamp, backup);
    std::vector<uint32_t> changed;
    bool known = backedUp;
    int32_t seed = 0;
    if (!backedUp && ReadSeedFile(Wld, seed)) {
        WorldCard card{};
        const uint32_t version = ReadWorldCard(Wld, card) && card.Seed == seed ? card.GeneratorVersion : 1;
        QSrand(static_cast<uint32_t>(seed));
        const int32_t made = GenerateWorld(progress, version);
        if (made == PROGRESS_QUIT) {
            CloseWorldFile(Loaded);
            return LOAD_ABANDONED;
        }
        if (made < 0) return Refuse(previous, nullptr);
        known = ListChangedCells(Loaded.Bytes, Loaded.Layout, MaxWorldChanges, changed);
    }
    const int32_t status = DecodeWorld(Loaded.Bytes, Loaded.Layout, progress);
    if (status == PROGRESS_QUIT) {
        CloseWorldFile(Loaded);
        return LOAD_ABANDONED;
    }
    if (status < 0) return Refuse(previous, nullptr);
    ApplyTail(Loaded.Bytes, Loaded.Layout);
    saveload.LastWorldStamp = Loaded.Stamp;
    CloseWorldFile(Loaded);
    if (backedUp) StartWorldChanges(backup.Positions.data(), backup.Positions.size());
    else StartWorldChanges(changed.data(), changed.size(), known);
    StartLoadedWorld();
    if (!backedUp) BackUpWorldInPlay(Wld, saveload.LastWorldStamp);
    ChangeScreen(previous);
    return S_OK;
}

int32_t SlotAsSharedWorld(int slot, SharedWorld& world)
{
    WaitForBackup();
    // The newest backup is the world as last saved or loaded: one read of
    // the world file tells.
    BackupEntry newest[1];
    SharedWorld head;
    int error = 0;
    if (ListBackups(slot, newest, 1) == 1 && ReadSharedWorldSummary(newest[0].Path.text, head, error) == SHARED_OK &&
        WorldFileHasStamp(slot, head.Stamp) &&
        ReadSharedWorldFile(newest[0].Path.text, WorldGeneratorVersion, world, error) == SHARED_OK)
        return S_OK;
    // A world saved before backups, or changed behind the game's back:
    // loaded once, which finds its changes and keeps them as a backup.
    const uint8_t before = Wld;
    SetWorldSlot(static_cast<uint8_t>(slot));
    const int32_t status = LoadGame();
    SetWorldSlot(before);
    if (status != S_OK) return status;
    if (!SharedWorldInPlay(saveload.LastWorldStamp, world)) {
        SayToPlayer(Tr("This world is not one its seed makes (its seed file is missing, or a tool made it): it "
                       "cannot be shared or backed up.",
                       "Questo mondo non e' quello del suo seme (manca il file del seme, o l'ha fatto un programma): "
                       "non puo' essere condiviso ne' copiato."));
        return E_FAIL;
    }
    return S_OK;
}

int32_t PlaySharedWorldInSlot(const SharedWorld& world, int slot)
{
    const uint8_t previous = State;
    SetWorldSlot(static_cast<uint8_t>(slot));
    SetNewGameRunning(true);
    ResetPlayJournal();
    SetSeed(world.Seed);
    QSrand(static_cast<uint32_t>(world.Seed));
    PrepareLongOperationDevice();
    ChangeScreen(STATE_PROGRESS);
    int32_t redraw = PlatformClock();
    Progress progress = MakeProgress(RefreshLongOperation, redraw);
    ResetNewWorld();
    ResetPlayer();
    auto fail = [&](int32_t status) {
        SetNewGameRunning(false);
        if (status == NEW_GAME_ABANDONED) return status;
        ChangeScreen(previous);
        return E_FAIL;
    };
    switch (PrepareFirstGame(progress)) {
    case FIRST_GAME_READY: break;
    case FIRST_GAME_QUIT: return fail(NEW_GAME_ABANDONED);
    case FIRST_GAME_FAILED: return fail(E_FAIL);
    case FIRST_GAME_NO_MEMORY: SayToPlayer("Memoria insufficiente per creare il mondo."); return fail(E_FAIL);
    }
    if (int32_t status = GenerateWorld(progress, world.GeneratorVersion))
        return fail(status == PROGRESS_QUIT ? NEW_GAME_ABANDONED : E_FAIL);
    _WORLD* grid = &World[0][0][0];
    for (size_t i = 0; i < world.Positions.size(); i++) grid[world.Positions[i]] = world.Cells[i];
    ApplyTail(world.Tail.data(), JournalTailLayout(world.Tail.data(), world.Tail.size()));
    ClearTarget();
    SelectCell(0);
    ShowOverlay(1);
    SetSelectedRecipe(0);
    RefreshDaylight();
    StartWorldChanges(world.Positions.data(), world.Positions.size());
    WorldCard card = world.Card;
    card.Seed = world.Seed;
    card.GeneratorVersion = world.GeneratorVersion;
    SetCardInPlay(card);

    // Unsaved play on what the slot held is no longer the slot's: kept aside.
    if (JournalPresenceOf(slot) != JOURNAL_NONE) KeepJournalAside(slot);
    int error = 0;
    WorldFileStamp stamp{0, 0};
    const WorldFileResult result = WriteWorldFiles(slot, progress, error, &stamp);
    if (result == WORLD_ABANDONED) return fail(NEW_GAME_ABANDONED);
    if (result != WORLD_DONE && result != WORLD_SEED_NOT_SAVED && result != WORLD_NOT_SYNCED) {
        char text[240];
        snprintf(text, sizeof text, "%s (%s).", Tr("The world could not be written", "Impossibile scrivere il mondo"),
                 strerror(error));
        SayToPlayer(text);
        return fail(E_FAIL);
    }
    int cardError = 0;
    if (!WriteWorldCard(slot, card, cardError))
        fprintf(stderr, "World%d: its card could not be written: %s\n", slot, strerror(cardError));
    NoteWorldFileInPlay(stamp);
    BackUpWorldInPlay(slot, stamp);
    StartPlayJournalOnFile(slot, stamp);
    ChangeScreen(STATE_PLAYING);
    PreparePlayingDevice();
    SetNewGameRunning(false);
    return S_OK;
}

void NoteWorldFileInPlay(const WorldFileStamp& stamp) { saveload.LastWorldStamp = stamp; }

void ResetSaveLoadState()
{
    saveload = SaveLoadState{};
}
