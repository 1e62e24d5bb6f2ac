// The world pass of a playing frame: the blocks the view's visit yields
// (render/visit.h) are drawn, opaque ones at once and glass collected, sorted
// and drawn from the farthest to the nearest; then the selection box and
// cracks of the target found before the frame was drawn.
#pragma once
#include <cstdint>

// A glass block collected this frame, with its place in the view box.
struct _GLASSBLOCK {
    int16_t ib, jb, kb;
    uint8_t xl, zl;
};
static_assert(sizeof(_GLASSBLOCK) == 8, "a glass record is eight bytes");
// A block of this frame's visit with its place in the view box, as the
// occlusion pass keeps them before they are drawn.
using ShownCell = _GLASSBLOCK;
// Room for every cell of the widest view box short of its last layer (62^3);
// glass beyond it in one frame is not drawn.
constexpr int32_t MaxGlassBlock = 238328;
// The glass of this frame, far to near: the world pass alone, every frame.
extern const _GLASSBLOCK (&GlassBlock)[MaxGlassBlock];
extern const int32_t& NumGlassBlock;
extern const float (&GlassBlockDistance)[MaxGlassBlock];


// Sorts the glass records nearest first; equal distances keep their order.
int32_t SortGlassBlocks();
// Before the scene begins, over the view SetupView made and the device's
// camera: the blocks the pass will visit, and which of them or of their
// faces nearer ones hide. Done here, it runs beside the rasteriser still
// drawing the last frame.
void PrepareWorldPass();
// No visit kept: the next pass makes its own, as at start-up.
void ResetWorldPassState(); // also the frame's face count
// The whole pass, inside the scene (preparing it first if that was not
// done this frame). Always 0.
int32_t DrawWorld();

// Puts a list of see-through blocks in place of the one the pass gathers
// (the sorting's test).
void SetGlassList(const _GLASSBLOCK* blocks, int32_t count);
