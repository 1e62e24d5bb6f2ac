// The recovery journal of the world in play: started when a world is made,
// loaded or saved; fed every cell the rules change and, at each flush, what
// changed in the world file's tail; flushed after every second of play and
// at once when play stops (pause, lost focus, a hidden window, the inventory
// or chest, death) and when the game ends. Only "Quit without saving"
// puts it aside (as the .bak). The file itself is save/journal's.
#pragma once
#include <cstddef>
#include <cstdint>

#include "save/journal.h"
#include "save/worldfile.h"

// A flush after at most this much play while anything changed.
constexpr int32_t JournalFlushMs = 1000;

// The slot whose journal is open (0 for none), the play it holds and when
// it was last flushed: written here alone; ResetPlayJournal puts them back.
extern const uint8_t& JournalSlot;
extern const uint32_t& JournalPlayMs;
extern const int32_t& JournalFlushedAt;

// Closes the journal (what was handed over reaches the disk first) and
// forgets the world: as at start-up.
void ResetPlayJournal();

// A fresh journal for the world in play in slot `slot`: on the world file
// with this stamp (after a load or a save), or on the seed of a world
// never saved.
void StartPlayJournalOnFile(int slot, const WorldFileStamp& stamp);
void StartPlayJournalOnSeed(int slot, int32_t seed);
// Goes on with the journal a recovery replayed: its first `validBytes`
// stay, `tail` is what its last batch left and `playMs` the play it held.
void ContinuePlayJournal(int slot, size_t validBytes, const uint8_t* tail, size_t tailLength, uint32_t playMs);

// A Save of the slot in play is about to give its world file (with this
// stamp and inode number) the slot's name: the journal records so first,
// so that after a crash in between the slot is seen to hold all its play.
void CommitPlayJournal(const WorldFileStamp& stamp, uint64_t fileId);
// Once a frame, after the input step: counts play and flushes when due.
void PlayJournalFrame();
// Hands what changed since the last flush to the writer now; with `wait`,
// returns once it is on disk.
void FlushPlayJournal(bool wait);
// The game is ending without a Save: everything reaches the disk and the
// journal stays for the next start.
void EndPlayJournal();
// "Quit without saving": the play is dropped; a journal with play in it is
// kept as the slot's .bak (replacing an older one), the way back from a
// slip; one without play is removed.
void DropPlayJournal();
