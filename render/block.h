// Drawing one block: its textures (with a cache for runs of the same block),
// which of its faces can be seen, each face's light from the light volume,
// the torch's tilted stick and the transparent ore overlay.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// The block whose textures are bound: value (-1 = none yet this frame) and options.
struct _LOADEDBLOCK {
    int16_t BlockValue;
    uint8_t BlockOptions;
};
// Block drawing's own: the last texture bound (forgotten by the world pass
// at the start of each frame) and the face being drawn.
extern _LOADEDBLOCK LastLoadedBlock;
extern Material Mtrl;  // material of the face being drawn
extern uint8_t Torch;  // 1 while the torch quads are bound instead of the block face
extern int32_t BoundQuad; // quad drawn by the next face: 0 face, 1 torch side, 2 torch top
// Faces of the block being drawn that nearer faces hide: counted, not drawn
// (set by the world pass around CreateObject; 0 otherwise).
extern uint8_t HiddenFaces;

// Whether a face of block `self` shows towards a cell holding `neighbour`:
// an empty or see-through cell, unless it holds the same see-through block
// (glass hides glass; torches are drawn with their own faces).
bool FaceShowsTowards(uint8_t self, uint8_t neighbour);

// The faces of a cube, as bits: below, above, -z, +x, -x, +z.
enum : uint8_t { SHOWS_BELOW = 1, SHOWS_ABOVE = 2, SHOWS_NEG_Z = 4, SHOWS_POS_X = 8, SHOWS_NEG_X = 16, SHOWS_POS_Z = 32 };

// Which faces of block `v` in the grid's cell (x, y, z) (x and z folded)
// show: those towards a cell that lets them be seen, and the outer faces
// of the grid's top and bottom layers.
uint8_t ShownFacesAt(uint8_t v, int32_t x, int32_t y, int32_t z);
// The faces of the cube centred at `at` that look away from `eye` clearly
// enough that the rasteriser culls them whatever its rounding.
uint8_t FacesTurnedAway(Vec3 at, Vec3 eye);

// Draws the block at (ib, jb, kb) of the world pass. Always 0.
int32_t CreateObject();
// Counts, as drawing it would, the faces of the block at (ib, jb, kb) that
// the world pass leaves out because nearer blocks hide it (not a torch), so
// that the frame's face count stays what it was. Always 0.
int32_t CountObjectFaces();
