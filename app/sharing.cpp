#include "app/sharing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "app/message.h"
#include "app/newgame.h"
#include "app/playjournal.h"
#include "app/saveload.h"
#include "app/session.h"
#include "app/text.h"
#include "app/worldchanges.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "game/newplayer.h"
#include "platform/platform.h"
#include "save/journal.h"
#include "save/slotfiles.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

bool SharedWorldInPlay(const WorldFileStamp& stamp, SharedWorld& world)
{
    if (!WorldChangesKnown || World == nullptr) return false;
    world = SharedWorld{};
    world.GeneratorVersion = CardInPlay.GeneratorVersion != 0 ? CardInPlay.GeneratorVersion : WorldGeneratorVersion;
    world.Seed = Seed;
    world.Card = CardInPlay;
    world.Card.Seed = Seed;
    world.Card.GeneratorVersion = world.GeneratorVersion;
    world.Stamp = stamp;
    world.Positions = WorldChanges();
    world.Cells.reserve(world.Positions.size());
    const _WORLD* grid = &World[0][0][0];
    for (uint32_t p : world.Positions) world.Cells.push_back(grid[p]);
    world.Tail.resize(MaxTailBytes);
    world.Tail.resize(EncodeTail(world.Tail.data()));
    return true;
}

namespace {
// The backup being written: on a thread of its own, so that a Save does
// not wait for the compression and the disk; joined before anything reads
// or moves the backups, before the next one, and when the game ends.
struct BackupWriter {
    std::thread Thread;
    // A game ended through exit() (the display gone) still finishes it.
    ~BackupWriter()
    {
        if (Thread.joinable()) Thread.join();
    }
};
BackupWriter writer;

void WriteBackup(int slot, SharedWorld world, int64_t now)
{
    const GamePath path = NewBackupPath(slot, now);
    int error = 0;
    if (!path.ok || !WriteSharedWorldFile(path.text, world, error)) {
        fprintf(stderr, "World%d: no backup could be written (%s)\n", slot, path.ok ? strerror(error) : "no path");
        return;
    }
    PruneBackups(slot, now);
}
} // namespace

void WaitForBackup()
{
    if (writer.Thread.joinable()) writer.Thread.join();
}

void BackUpWorldInPlay(int slot, const WorldFileStamp& stamp)
{
    WaitForBackup();
    SharedWorld world;
    if (!SharedWorldInPlay(stamp, world)) return;
    try {
        writer.Thread = std::thread(WriteBackup, slot, std::move(world), static_cast<int64_t>(PlatformTime()));
    } catch (const std::system_error&) {
        WriteBackup(slot, std::move(world), PlatformTime()); // no thread to be had: written now
    }
}

bool FindBackupOf(int slot, const WorldFileStamp& stamp, SharedWorld& world)
{
    WaitForBackup();
    BackupEntry entries[MaxListedFiles];
    const int count = ListBackups(slot, entries, MaxListedFiles);
    for (int i = 0; i < count; i++) {
        SharedWorld head;
        int error = 0;
        if (ReadSharedWorldSummary(entries[i].Path.text, head, error) != SHARED_OK) continue;
        if (head.Stamp.Size != stamp.Size || head.Stamp.Checksum != stamp.Checksum) continue;
        if (ReadSharedWorldFile(entries[i].Path.text, WorldGeneratorVersion, world, error) == SHARED_OK) return true;
    }
    return false;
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
    if (!SharedWorldInPlay(LastWorldStamp, world)) {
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

const char* SharedWorldProblem(int32_t result)
{
    switch (result) {
    case SHARED_UNREADABLE: return Tr("The file could not be read.", "Impossibile leggere il file.");
    case SHARED_NOT_A_WORLD: return Tr("This file is not a Quarrow world.", "Questo file non e' un mondo di Quarrow.");
    case SHARED_NEWER_FORMAT:
    case SHARED_OTHER_GENERATOR:
        return Tr("This world was made by another version of Quarrow and cannot be opened.",
                  "Questo mondo e' stato fatto da un'altra versione di Quarrow e non puo' essere aperto.");
    case SHARED_TOO_LARGE: return Tr("This file is too large to be a Quarrow world.", "Questo file e' troppo grande per essere un mondo di Quarrow.");
    default: return Tr("This world file is damaged or incomplete.", "Questo file del mondo e' danneggiato o incompleto.");
    }
}
