// Drawing one block: its textures (with a cache for runs of the same block),
// which of its faces can be seen, each face's light from the light volume,
// the torch's tilted stick and the transparent ore overlay.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "render/visit.h"

// Faces drawn this frame, two triangles a face: counted by block drawing and
// the overlays, as if the faces that nearer ones hide had been drawn.
extern const int32_t& Polygons;
void CountPolygons(int32_t triangles); // the overlays
void ClearPolygonCount();              // the frame loop, before a frame is drawn

// Forgets the textures and quad bound for the last block drawn: the world
// pass, at the start of a frame (the device's state is not known then).
void ForgetBoundBlock();
// Back to the face quad after a torch (before the selection box).
void BindFaceQuad();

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

// Stands for the shown faces of a block not yet worked out this frame.
constexpr uint8_t FACES_NOT_KNOWN = 0xFF;

// Draws the visited cell's block; `hiddenFaces` are faces that nearer ones
// hide: counted, not drawn. `shownFaces` are its faces that show
// (ShownFacesAt), when the occlusion pass has already looked at the
// neighbours. Always 0.
int32_t CreateObject(const VisitedCell& at, uint8_t hiddenFaces = 0, uint8_t shownFaces = FACES_NOT_KNOWN);
// Counts, as drawing it would, the faces of the cell's block that the world
// pass leaves out because nearer blocks hide it (not a torch), so that the
// frame's face count stays what it was. Always 0.
int32_t CountObjectFaces(const VisitedCell& at, uint8_t shownFaces = FACES_NOT_KNOWN);
