/*
 * Makes a shared world of the world in play, writes it as a slot's backup on a thread of its own,
 * finds a slot's backup again by the stamp of the world file it came from, and words a shared-file
 * result for the player. The one writer thread lives in a file-scope object, and the functions
 * that start or read backups join it first, so at most one backup is written at a time.
 */
#include "app/sharing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "app/message.h"
#include "app/session.h"
#include "app/text.h"
#include "app/worldchanges.h"
#include "core/progress.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "save/journal.h"
#include "save/slotfiles.h"
#include "worldgen/newgame.h"

bool SharedWorldInPlay(const WorldFileStamp& stamp, SharedWorld& world)
{
    // Without a world or a whole change list, the changed cells are not known and no shared world
    // is made.
    if (!WorldChangesKnown || World == nullptr) return false;
    world = SharedWorld{};
    // A card without a generator version (0) takes the running one; the copy's seed and version
    // are then set to the world's own.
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

// Takes the world by value, so the thread writes from its own copy.
void WriteBackup(int slot, SharedWorld world, int64_t now)
{
    const GamePath path = NewBackupPath(slot, now);
    int error = 0;
    // Old backups are pruned only after the new one is on the disk, so a failed write removes
    // nothing.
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
    // Joined first: assigning a new thread to a std::thread that is still joinable would end the
    // program, and only one backup is written at a time.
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
        // Only a summary is read to compare stamps, and the whole file only on a match; a match
        // that fails to read falls through to the next entry.
        if (ReadSharedWorldSummary(entries[i].Path.text, head, error) != SHARED_OK) continue;
        if (head.Stamp.Size != stamp.Size || head.Stamp.Checksum != stamp.Checksum) continue;
        if (ReadSharedWorldFile(entries[i].Path.text, WorldGeneratorVersion, world, error) == SHARED_OK) return true;
    }
    return false;
}

const char* SharedWorldProblem(int32_t result)
{
    // NEWER_FORMAT and OTHER_GENERATOR share one message; any code not listed, unknown ones
    // included, reads as damaged.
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
