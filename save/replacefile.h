// Files that are replaced whole or not at all: the new contents go to a
// temporary file beside the old one, reach the disk, and only then take the
// old one's name. A save that fails or is cut short at any point leaves the
// old file as it was.
#pragma once
#include <cstddef>
#include <cstdint>

#include "save/paths.h"

struct ReplacementFile {
    int Fd;               // the temporary file, -1 when none is open
    int Error;            // errno of the first failure, 0 while all is well
    GamePath Path;        // the file being replaced
    GamePath TempPath;    // Path + ".tmp", in the same folder
};

// Creates (or empties) the temporary file for `path`. False on failure,
// with `Error` set.
bool BeginReplacement(ReplacementFile& file, const char* path);
// Appends bytes, however many calls the system needs.
bool WriteReplacement(ReplacementFile& file, const uint8_t* bytes, size_t size);
// Throws away what was written so far.
bool RestartReplacement(ReplacementFile& file);
// Flushes the temporary file to the disk and closes it.
bool FinishReplacement(ReplacementFile& file);
// Gives the finished temporary file the old file's name.
bool CommitReplacement(ReplacementFile& file);
// Closes and removes the temporary file; the old file stays.
void AbandonReplacement(ReplacementFile& file);

// Flushes a folder's entries (the renames in it) to the disk.
bool SyncFolderOf(const char* path, int& error);

// A ByteSink context over a ReplacementFile.
bool PutToReplacement(void* file, const uint8_t* bytes, size_t size);
bool RestartToReplacement(void* file);
