// Leaving out of the world pass the blocks that nearer blocks hide: the
// opaque faces the pass draws are laid, nearest blocks first, into a depth
// picture of the screen (one value a pixel), and a block is skipped when
// every pixel it could touch is already held by a face in front of it by
// more than the depth buffer can tell apart. What is skipped could never
// have changed a pixel, so the picture stays the same; the software
// rasteriser is spared its faces. render/occlusion.cpp says why in full.
#pragma once
#include <cstdint>

#include "render/world.h"

// On by default. The device check turns it off to draw the literal picture.
void SetOcclusionCulling(bool on);
// Culling on, no picture built, nothing left out: as at start-up.
void ResetOcclusionState();
bool OcclusionCullingOn();
// How many blocks the last frame left out (glass not counted), and how
// many faces of the blocks it drew.
int32_t OcclusionLastHidden();
int32_t OcclusionLastHiddenFaces();

// A block the depth picture hides whole; otherwise its byte holds the
// faces it hides (SHOWS_ bits of render/block.h).
constexpr uint8_t HIDDEN_BLOCK = 0x80;

// Builds this frame's depth picture from the blocks the world pass is about
// to draw (its visit), the view SetupView made and the projection the
// device draws with, and marks in `hidden` (one byte per cell) the opaque
// blocks it hides, or their faces it hides. Torches and glass are left
// unmarked. `shown` gets the faces that show (render/block.h's ShownFacesAt)
// of every block drawn as a cube whose neighbours it looked at, and
// FACES_NOT_KNOWN for the others, so that drawing need not look again.
void BuildOcclusion(const ShownCell* cells, int32_t count, uint8_t* hidden, uint8_t* shown);
// Whether the block at unwrapped (i, j, k) is hidden in this frame's
// picture (false while culling is off); glass is looked at with it.
bool CellHidden(int32_t i, int32_t j, int32_t k);
