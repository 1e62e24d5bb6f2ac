// The world pass of a playing frame: every cell of a cube around the camera
// is visited, empty and enclosed blocks and those outside the view are
// skipped, opaque blocks are drawn at once and glass is collected, sorted
// and drawn from the farthest to the nearest; then the targeting finishes
// and the selection box and cracks are drawn.
#pragma once
#include <cstdint>

// The cell being visited: x and z unwrapped (ib, kb may lie outside
// 0..999), their wrap corrections and wrapped columns, and the cell's
// place in the view box (xl, zl: 0..2L), which indexes the light volume.
extern int32_t ib, jb, kb;
extern int32_t tX, tZ, bX, bZ;
extern int32_t xl, zl;
// The camera's cell (truncated toward zero) and the inclusive bounds of the view box.
extern int32_t IntX, IntY, IntZ;
extern int32_t MinX, MaxX, MinY, MaxY, MinZ, MaxZ;

// A glass block collected this frame, with its place in the view box.
struct _GLASSBLOCK {
    int16_t ib, jb, kb;
    uint8_t xl, zl;
};
static_assert(sizeof(_GLASSBLOCK) == 8, "a glass record is eight bytes");
// Room for every cell of the widest view box short of its last layer (62^3);
// glass beyond it in one frame is not drawn.
constexpr int32_t MaxGlassBlock = 238328;
extern _GLASSBLOCK GlassBlock[MaxGlassBlock];
extern int32_t NumGlassBlock;
extern float GlassBlockDistance[MaxGlassBlock];

// Half the side of the view box: 20, 30, 40, 50, 60 for distance 0..4.
int32_t ViewHalfSide(uint8_t ram);
// Whether the block at (x, y, z), x and z wrapped, has a neighbour that
// lets it be seen: empty, a torch or glass; cells outside the grid count as
// empty.
bool IsExposed(int32_t x, int32_t y, int32_t z);
// Visits the view box (bounds and camera cell already set) in x, y, z
// order and calls `step` with ib, jb, kb, bX, bZ, xl and zl set for every
// block that is exposed and in view or within 3 cells of the eye. Returns
// how many it visited.
int32_t ForEachVisibleCell(void (*step)());
// Sorts the glass records nearest first; equal distances keep their order.
int32_t SortGlassBlocks();
// The whole pass, inside the scene. Always 0.
int32_t DrawWorld();
