// A slot's files as a whole: copied to another slot, put into the
// "deleted" folder (and brought back from it within a week), and the
// slot's backups, each a shared world file in "backups/MondoN/" named by
// the time it was made. Also the folder where shared worlds are written
// and looked for: the user's documents folder, or home.
#pragma once
#include <cstdint>

#include "save/paths.h"

// A world deleted stays this long in the "deleted" folder.
constexpr int64_t DeletedKeepSeconds = 7 * 24 * 3600;
// Backups kept per slot: the newest few (the world as saved and the ones it
// replaced), and the newest of each day for a week.
constexpr int KeptRecentBackups = 4;
constexpr int64_t BackupDaysKept = 7;
constexpr int MaxListedFiles = 64;

// Copies slot `from`'s world, seed and card, and its newest backup, to
// slot `to`, whose files (if any) go to the deleted folder first. False
// with `error` (errno) when something could not be copied; the copies
// made are then removed again.
bool CopySlotFiles(int from, int to, int64_t now, int& error);

// Moves every file of the slot (world, seed, card, journals, backups) into
// "deleted/<time>-MondoN/". False with `error` when the folder could not be
// made or the world file not moved (what moved before it is put back).
bool DeleteSlotFiles(int slot, int64_t now, int& error);
// The newest world deleted from `slot` within the week: its folder and when
// it was deleted. False when there is none.
bool NewestDeletedWorld(int slot, int64_t now, GamePath& folder, int64_t& deletedAt);
// Moves a deleted world's files back into the (empty) slot they came from.
bool UndeleteSlotFiles(int slot, const GamePath& folder, int& error);
// Removes what was deleted more than a week before `now` (at start-up).
void PurgeDeletedWorlds(int64_t now);

// --- Backups --------------------------------------------------------------

GamePath BackupFolder(int slot); // "backups/MondoN/"
// The name of a backup made at `now` ("backups/MondoN/20261214-153000.quarrow",
// UTC), made free with "-2", "-3"... should one exist; the folder is made.
GamePath NewBackupPath(int slot, int64_t now);
struct BackupEntry {
    GamePath Path;
    int64_t Time; // calendar seconds, from its name
};
// The slot's backups, newest first; returns how many (at most `max`).
int ListBackups(int slot, BackupEntry* out, int max);
// Which of `count` backup times (newest first) to keep at `now`: the newest
// KeptRecentBackups, and the newest of each of the last BackupDaysKept
// days (local days).
void ChooseBackupsToKeep(const int64_t* times, int count, int64_t now, bool* keep);
// Removes the backups ChooseBackupsToKeep lets go.
void PruneBackups(int slot, int64_t now);

// --- Shared worlds ---------------------------------------------------------

// Where shared worlds are written and listed: XDG_DOCUMENTS_DIR (from the
// environment or user-dirs.dirs) when it exists, else $HOME; with '/'.
GamePath SharedFolder();
// "<folder><name>.quarrow", the name made safe for a file name (no '/',
// no leading '.', no control characters; "World" when nothing is left).
GamePath SharedFilePath(const char* name);
// The ".quarrow" files of the shared folder, sorted by name; how many.
int ListSharedFiles(GamePath* out, int max);
