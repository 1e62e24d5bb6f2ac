// One copy of the game per folder of files: the copy that starts first
// holds an advisory lock on "Quarrow.lock" in the game's folder for as long
// as it runs, and a second copy on the same folder is turned away before it
// reads or writes any slot, journal or settings file. The kernel lets the
// lock go when the process ends, however it ends, so a crash leaves no
// stale lock behind.
#pragma once
#include "save/paths.h"

enum FolderLockResult {
    FOLDER_LOCKED,      // this copy holds the folder
    FOLDER_IN_USE,      // another copy holds it
    FOLDER_LOCK_FAILED, // the lock file could not be made or locked
};

// Takes the lock on `folder` (a path with its trailing '/', as GameFolder
// gives it), letting go of one this program held before. `error` is the
// errno of a failure.
FolderLockResult LockGameFolder(const GamePath& folder, int& error);

// Lets go of the lock (at shutdown; the tests' resets).
void ReleaseGameFolder();
