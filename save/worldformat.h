// The bytes of a world file: the grid as runs of equal cells (or cell by
// cell when runs would not pay), then the vitals, inventory, chests, time of
// day, camera and the options bytes of the inventory and chest cells. This
// file turns the game state into those bytes and back; it opens no files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/progress.h"
#include "core/state.h"
#include "core/world.h"

constexpr int64_t WorldCells = int64_t{WorldSizeX} * WorldSizeY * WorldSizeZ;
// The grid cell by cell: two bytes a cell, x outermost, then y, then z.
constexpr int64_t RawWorldBytes = WorldCells * 2;
// The longest run section written; beyond it the grid goes cell by cell.
constexpr int64_t MaxRunBytes = 399999996;
constexpr int RunRecordBytes = 3;    // count (cells - 1), value, options
constexpr int MaxRunCells = 256;
constexpr int SavedInventoryCells = 36;

// The tail, everything after the grid, in order: the nine vital bytes; the
// inventory cells as value and quantity; N; N chest records of value and
// quantity pairs; the day bytes; the camera's five floats; then the options
// bytes of the inventory cells and of the chest cells.
constexpr size_t TailVitalBytes = 9;
constexpr size_t TailCellPairBytes = 2; // value, quantity
constexpr size_t TailChestRecordBytes = TailCellPairBytes * ChestCells;
constexpr size_t TailDayBytes = 2;    // DayTime, SubDayTime
constexpr size_t TailCameraBytes = 5 * 4;

constexpr size_t TailVitalsOffset = 0;
constexpr size_t TailInventoryOffset = TailVitalsOffset + TailVitalBytes;
// Where N sits in the tail.
constexpr size_t TailChestCountOffset = TailInventoryOffset + TailCellPairBytes * SavedInventoryCells;
constexpr size_t TailChestsOffset = TailChestCountOffset + 1;
// The rest moves with N.
constexpr size_t TailDayOffset(int chests) { return TailChestsOffset + TailChestRecordBytes * static_cast<size_t>(chests); }
constexpr size_t TailCameraOffset(int chests) { return TailDayOffset(chests) + TailDayBytes; }
constexpr size_t TailInventoryOptionsOffset(int chests) { return TailCameraOffset(chests) + TailCameraBytes; }
constexpr size_t TailChestOptionsOffset(int chests) { return TailInventoryOptionsOffset(chests) + SavedInventoryCells; }

// Everything after the grid, for N chest records: with the options bytes
// of the inventory and chest cells, and without them (the reader accepts a
// file that ends after the camera).
constexpr size_t TailBytes(int chests)
{
    return TailChestOptionsOffset(chests) + ChestCells * static_cast<size_t>(chests);
}
constexpr size_t ShortTailBytes(int chests) { return TailInventoryOptionsOffset(chests); }
static_assert(TailChestCountOffset == 81 && TailBytes(0) == 140 && TailBytes(1) == 221 && ShortTailBytes(0) == 104 &&
                  ShortTailBytes(1) == 158,
              "the tail of a world file is 140 + 81 N bytes, 104 + 54 N without the options");
constexpr size_t MaxTailBytes = TailBytes(255);
constexpr int64_t MaxWorldFileBytes = RawWorldBytes + static_cast<int64_t>(MaxTailBytes);

// Where the encoder's bytes go, in order. `Put` takes the next bytes;
// `Restart` throws away everything put so far. Both return false on failure.
struct ByteSink {
    bool (*Put)(void* context, const uint8_t* bytes, size_t size);
    bool (*Restart)(void* context);
    void* Context;
};

// What EncodeWorld came to.
enum : int32_t {
    ENCODE_DONE = 0,
    ENCODE_QUIT = PROGRESS_QUIT, // the window was closed: the work stopped
    ENCODE_SINK_FAILED = 2,      // the sink refused bytes
    // A negative value: the progress redraw failed with that status.
};

// Puts the grid into `sink` in runs, cell order y, x, z (outermost first),
// reporting progress once per cell (a row at a time). When the runs would
// pass MaxRunBytes the sink is restarted and the grid written cell by cell
// instead; `raw` says which form was written.
int32_t EncodeWorld(const ByteSink& sink, Progress& progress, bool& raw);

// Writes the tail of the current game state into `out` (MaxTailBytes of
// room); returns its length, TailBytes(NumOfChests).
size_t EncodeTail(uint8_t* out);

// How a checked world file is laid out.
struct WorldFileLayout {
    bool Raw;              // the grid is stored cell by cell
    bool HasOptions;       // the options bytes follow the camera
    uint8_t NumOfChests;   // N
    size_t WorldBytes;     // length of the grid section
};

// Checks that `data` is a whole world file the game can play: runs that
// cover the grid exactly, a tail of the right length for its chest count,
// and a camera inside the world. Touches neither the grid nor the game.
bool ScanWorldFile(const uint8_t* data, size_t size, WorldFileLayout& layout);

// Whether `length` bytes at `tail` are a whole tail with its options bytes,
// for the chest count it holds, with a camera inside the world: what
// EncodeTail writes and ApplyTail can take.
bool IsWholeTail(const uint8_t* tail, size_t length);
// Whether every cell of a whole tail's inventory and chests holds an
// assigned value (or nothing).
bool TailValuesAssigned(const uint8_t* tail, size_t length);

// Fills the allocated grid from a file ScanWorldFile accepted, reporting
// progress once per run (once per cell for the raw form). Returns
// PROGRESS_GO_ON when the grid is whole, else what RefreshProgress said.
int32_t DecodeWorld(const uint8_t* data, const WorldFileLayout& layout, Progress& progress);

// The cells where a file ScanWorldFile accepted differs from the grid (a
// world freshly made from the file's seed), appended to `positions` as
// (x * 200 + y) * 1000 + z, in no particular order. False, with `positions`
// emptied, once more than `most` differ: not a world of that seed played
// (a world made by a tool, or by another seed). Touches nothing else.
bool ListChangedCells(const uint8_t* data, const WorldFileLayout& layout, size_t most, std::vector<uint32_t>& positions);

// Puts the tail of a file ScanWorldFile accepted into the game state:
// vitals, inventory cells 0 ... 35, the chest records in use, time of day,
// camera. Without the options section the options bytes become 0.
void ApplyTail(const uint8_t* data, const WorldFileLayout& layout);

// Float bytes in little-endian order, whatever the machine's own order.
void PutFloatLE(uint8_t* out, float value);
float GetFloatLE(const uint8_t* in);
