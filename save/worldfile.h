// The four world slots on disk: "Mondo1.data" ... "Mondo4.data" (the world,
// see save/worldformat.h) and "SemeM1.data" ... "SemeM4.data" (its seed, ten
// decimal digits), beside the executable. Both are replaced whole on a save;
// a load checks the whole world file before anything of it is used.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/progress.h"
#include "save/paths.h"
#include "save/worldformat.h"

// What writing or reading a slot came to.
enum WorldFileResult : int32_t {
    WORLD_DONE = 0,
    WORLD_ABANDONED,     // the window was closed during the work: nothing written or loaded
    WORLD_REDRAW_FAILED, // the progress redraw failed (and has said so)
    WORLD_BAD_SLOT,      // slot outside 1 ... 4, or no world to save
    WORLD_WRITE_FAILED,  // a file could not be written; the old files are whole
    WORLD_UNREADABLE,    // the world file could not be opened or read
    WORLD_DAMAGED,       // the world file is not one the game can play
    // Saves whose world file is the new one, with something less:
    WORLD_SEED_NOT_SAVED, // the seed file kept the old seed (or none)
    WORLD_NOT_SYNCED,     // the folder could not be flushed: the new names may not survive a crash
};

constexpr int SeedDigits = 10;

// A world file as the recovery journal names its base: its size and the
// CRC-32 of all its bytes.
struct WorldFileStamp {
    uint64_t Size;
    uint32_t Checksum;
};

// Full paths of a slot's files; not ok when the slot is not 1 ... 4 or the
// path does not fit.
// The path of a slot's file named by `format` with the slot's digit in it.
GamePath SlotFilePath(const char* format, int slot);
GamePath WorldFilePath(int slot);
GamePath SeedFilePath(int slot);

// Whether slot `slot` holds anything under its world file's name: a file,
// a folder, or a link, even one that leads nowhere. Such a slot is in use;
// a new world is only ever started in a slot where this is false.
bool WorldFileExists(int slot);

// Saves the grid and the game state to slot `slot`, and `Seed` beside it.
// WORLD_DONE, WORLD_SEED_NOT_SAVED and WORLD_NOT_SYNCED leave the new world
// file in place; every other result leaves the slot's old files as they
// were. `error` holds the errno of a failed write; `stamp`, when given,
// the stamp of the world file written. `committing`, when given, is called
// with that stamp and the new file's inode number (which the rename keeps)
// once both new files are on disk, just before the world file takes the
// slot's name (the recovery journal's commit).
typedef void (*WorldFileCommitting)(const WorldFileStamp& stamp, uint64_t fileId);
WorldFileResult WriteWorldFiles(int slot, Progress& progress, int& error, WorldFileStamp* stamp = nullptr,
                                WorldFileCommitting committing = nullptr);

// Whether slot `slot`'s world file has this stamp, read through without
// being kept (a 26 MB file in pieces).
bool WorldFileHasStamp(int slot, const WorldFileStamp& stamp);

// A world file read into memory and checked.
struct WorldFileData {
    uint8_t* Bytes;  // the whole file (owned; CloseWorldFile frees it)
    size_t Size;
    WorldFileLayout Layout;
    WorldFileStamp Stamp;
};

// Reads slot `slot`'s world file whole and checks it (ScanWorldFile).
// On any result but WORLD_DONE nothing is held; `error` holds the errno of
// a failed read.
WorldFileResult OpenWorldFile(int slot, WorldFileData& file, int& error);
void CloseWorldFile(WorldFileData& file);

// The seed in slot `slot`'s seed file: 1 to 10 decimal digits that fit a
// seed. False, with `seed` unchanged, when the file is missing or holds
// anything else.
bool ReadSeedFile(int slot, int32_t& seed);
