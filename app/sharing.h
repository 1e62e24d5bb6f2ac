// Worlds kept and passed on in kilobytes: the world in play as a shared
// world (its seed, card, the cells play changed and the tail), written as
// the slot's backup after each Save and on the first load of a world that
// has none, and found again for a slot. Making a shared world or a backup
// the world in play in a slot is a load's (app/saveload).
#pragma once
#include <cstdint>

#include "save/sharedworld.h"
#include "save/worldfile.h"

// The world in play as a shared world saved as the file with `stamp`;
// false when its changed cells are not known (a world without its seed).
bool SharedWorldInPlay(const WorldFileStamp& stamp, SharedWorld& world);

// The world in play kept as slot `slot`'s newest backup (its world file
// has `stamp`), and the backups it outlives removed: gathered now, written
// (compressed, on the disk) on a thread of its own. A backup that cannot be
// written costs a line on standard error, nothing more.
void BackUpWorldInPlay(int slot, const WorldFileStamp& stamp);
// Returns once the backup being written, if any, is on the disk: before
// the backups are read or moved, and when the game ends.
void WaitForBackup();

// The newest backup of slot `slot` that is its world file with `stamp`;
// false when none is (or it cannot be read).
bool FindBackupOf(int slot, const WorldFileStamp& stamp, SharedWorld& world);

// The player's message for a shared world file that could not be used.
const char* SharedWorldProblem(int32_t result);
