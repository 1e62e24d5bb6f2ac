// The world grid: 1000 x 200 x 1000 two-byte cells, one contiguous block
// allocated on the first new or loaded game and kept until shutdown.
// x and z wrap with period 1000; y does not.
#pragma once
#include <cstdint>

struct _WORLD {
    uint8_t BlockValue;   // block identifier, 0 = air
    uint8_t BlockOptions; // per-block state (grass, ore in soil, torch mount, facing, chest record, brick kind)
};
static_assert(sizeof(_WORLD) == 2, "a world cell is two bytes in the save file");

constexpr int WorldSizeX = 1000;
constexpr int WorldSizeY = 200;
constexpr int WorldSizeZ = 1000;

// The grid, indexed World[x][y][z]; null until allocated. Owned here:
// AllocWorld on the first new game or load, FreeWorld at shutdown.
extern _WORLD (*World)[WorldSizeY][WorldSizeZ];

// Hears of every cell a rule of play changes, for the recovery journal:
// app/ sets it while a world is played, null otherwise (reset by
// ResetCellListener). The cell may change again before it is read; the
// journal takes its value when it writes.
typedef void (*CellListener)(int x, int y, int z);
extern const CellListener& CellChangedListener; // written by SetCellListener alone
void SetCellListener(CellListener listener);
void ResetCellListener();
// Cells play has changed since the program started, listened to or not:
// the frame loop draws the world again when it moves.
extern const uint32_t& CellChanges;
void CountCellChange();
// Called by whatever writes the grid in play, with x and z inside the world.
inline void NoteCellChanged(int x, int y, int z)
{
    CountCellChange();
    if (CellChangedListener != nullptr) CellChangedListener(x, y, z);
}

// Allocates the zeroed grid once; returns false when memory is short.
bool AllocWorld();
// Releases the grid if it exists and sets World to null.
void FreeWorld();

// The wrap correction of an index in -1000 ... 1999: +1000 below 0,
// -1000 at 1000 or above, else 0.
inline int WrapCorrection(int index)
{
    return index < 0 ? 1000 : (index >= 1000 ? -1000 : 0);
}
inline int FoldIndex(int index) { return index + WrapCorrection(index); }
// Any index folded into 0 ... 999, however far outside the world it lies
// (a camera that has not been wrapped yet).
inline int FoldAnyIndex(int index)
{
    index %= 1000;
    return index < 0 ? index + 1000 : index;
}
// A position that has just crossed the seam by less than a world width,
// brought back into 0 ... 1000.
inline float FoldPosition(float position)
{
    if (position >= 1000.0f) position -= 1000.0f;
    if (position < 0.0f) position += 1000.0f;
    return position;
}

// The cell at (x, y, z) with x and z folded; y must lie in 0 ... 199.
inline _WORLD& CellAt(int x, int y, int z)
{
    return World[FoldIndex(x)][y][FoldIndex(z)];
}
