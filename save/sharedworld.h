// A world in a few kilobytes: every world is made exactly from its seed by
// the generator, so a world is its seed plus the cells play changed. A
// shared world file ("<name>.quarrow", and each backup of a slot) holds the
// generator's version, the seed, the world's card, the cells that differ
// from the freshly generated world, and the world file's tail (vitals,
// inventory, chests, time of day, camera, the cells' options), compressed
// and checksummed. This file turns that into bytes and back and reads and
// writes such files; it never touches the grid or the game state.
//
// The bytes: a fixed head (magic "QUARROW\x1A", the format's version, the
// generator's version, the seed, the card's times, the stamp of the world
// file it saves as, the counts and lengths, the CRC-32 of the body as
// stored, then a CRC-32 of the head and the name), the name, then
// the deflated body (zlib): the cells' positions as increasing differences
// (LEB128, the first from 0), their block values, their options, then the
// tail. Every number little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/world.h"
#include "save/paths.h"
#include "save/worldcard.h"
#include "save/worldfile.h"
#include "save/worldformat.h"

// A cell's position in the grid as one number: (x * 200 + y) * 1000 + z,
// the order of the grid in memory.
inline uint32_t CellIndex(int x, int y, int z)
{
    return (static_cast<uint32_t>(x) * WorldSizeY + static_cast<uint32_t>(y)) * WorldSizeZ + static_cast<uint32_t>(z);
}

constexpr uint16_t SharedWorldFormat = 1;
constexpr uint8_t SharedWorldMagic[8] = {'Q', 'U', 'A', 'R', 'R', 'O', 'W', 0x1A};

// Where each field of the fixed head sits; the name follows it.
namespace sharedhead {
constexpr size_t Magic = 0;
constexpr size_t Format = 8;        // u16
constexpr size_t Generator = 10;    // u32
constexpr size_t Seed = 14;         // i32
constexpr size_t Created = 18;      // i64
constexpr size_t LastPlayed = 26;   // i64
constexpr size_t PlaySeconds = 34;  // u64
constexpr size_t StampSize = 42;    // u64
constexpr size_t StampChecksum = 50; // u32
constexpr size_t Cells = 54;        // u32
constexpr size_t TailLength = 58;   // u32
constexpr size_t NameLength = 62;   // u8
constexpr size_t BodyLength = 63;   // u32, inflated
constexpr size_t DeflatedLength = 67; // u32
constexpr size_t BodyChecksum = 71; // u32, CRC-32 of the deflated body as stored
constexpr size_t HeadChecksum = 75; // u32, CRC-32 of the bytes before it and the name
constexpr size_t Bytes = 79;
} // namespace sharedhead
constexpr size_t SharedWorldHeadBytes = sharedhead::Bytes;
// Far more than any world's changes could need: a larger file is refused
// unread.
constexpr size_t MaxSharedWorldBytes = size_t{256} << 20;

struct SharedWorld {
    uint32_t GeneratorVersion = 0;
    int32_t Seed = 0;
    WorldCard Card{};        // name, created, last played, play time (its seed and version are the two above)
    WorldFileStamp Stamp{};  // the world file this world saves as (size 0: not known)
    // The changed cells: positions strictly increasing (CellIndex), and
    // what each holds.
    std::vector<uint32_t> Positions;
    std::vector<_WORLD> Cells;
    // The world file's tail, whole (IsWholeTail), its values assigned.
    std::vector<uint8_t> Tail;
    // How many cells the file holds: set by both readers (the summary
    // leaves Positions empty); the writer goes by Positions.
    uint32_t CellCount = 0;
};

// What reading a shared world came to.
enum SharedWorldResult : int32_t {
    SHARED_OK = 0,
    SHARED_UNREADABLE,   // the file could not be opened or read (errno in `error`)
    SHARED_NOT_A_WORLD,  // not a shared world file at all (no magic)
    SHARED_NEWER_FORMAT, // written by a later game: a format this one does not know
    SHARED_OTHER_GENERATOR, // a generator version this game cannot make (0, or later than WorldGeneratorVersion)
    SHARED_DAMAGED,      // cut short, a checksum that does not match, or contents the game cannot play
    SHARED_TOO_LARGE,    // larger than MaxSharedWorldBytes
};

// The file's bytes for `world` (its positions increasing, as many cells as
// positions, a whole tail): appended to `out`.
void EncodeSharedWorld(const SharedWorld& world, std::vector<uint8_t>& out);

// Reads any bytes, never outside them. SHARED_OK only when everything
// checks: the head, the checksum, the body inflating to exactly its length,
// positions strictly increasing inside the grid, every cell's and every
// item's value one the game assigns, a whole tail with a camera inside the
// world, a name a card keeps (or none). `world` is only filled on SHARED_OK.
// `newestGenerator` is the highest generator version this game can make.
SharedWorldResult DecodeSharedWorld(const uint8_t* bytes, size_t size, uint32_t newestGenerator, SharedWorld& world);

// The head and name alone, from the first `available` bytes of a file of
// `fileSize` bytes (SharedWorldHeadBytes + MaxWorldNameBytes are always
// enough): the checks DecodeSharedWorld makes before the body, in the same
// order, so that a head it refuses, the whole file is refused for. On
// SHARED_OK `world` holds everything but Positions, Cells and Tail (emptied).
SharedWorldResult DecodeSharedWorldHead(const uint8_t* bytes, size_t available, uint64_t fileSize,
                                        uint32_t newestGenerator, SharedWorld& world);

// The file at `path` written whole or not at all (a temporary beside it, on
// the disk before it takes the name); false with `error` (errno) when it
// could not be, or when the folder could not be flushed (the new file then
// has its name but might not survive a crash).
bool WriteSharedWorldFile(const char* path, const SharedWorld& world, int& error);
// Reads and decodes the file at `path`; `error` holds the errno of a failed
// read.
SharedWorldResult ReadSharedWorldFile(const char* path, uint32_t newestGenerator, SharedWorld& world, int& error);
// The head alone (generator, seed, card, stamp, counts; the body is not
// read): enough for a list of backups or shared files. SHARED_OK when the
// head checks (its own CRC-32) and the file is as long as it says; the
// body may still be found damaged. A generator later than this game's is
// reported, not refused: the caller compares GeneratorVersion.
SharedWorldResult ReadSharedWorldSummary(const char* path, SharedWorld& world, int& error);
