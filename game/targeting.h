// Which block the player is looking at and where a new block would go,
// found before the playing frame is drawn. The view ray is sampled once per
// frame; every block the world pass will draw near the eye is tested against
// the samples in the order it draws them (the earliest sample inside a block
// wins, and of two blocks holding the same sample the one drawn first keeps
// it); then FindNewBlock classifies the face the ray entered through.
#pragma once
#include <cstdint>

#include "core/matrix.h"

constexpr int32_t NumRectPoints = 70;

// Written by targeting alone, as are `SelectedBlock` and `NewBlock`
// (core/state.h). ResetTargetState puts them back as at start-up.
// Samples of the view ray for this frame, nearest first.
extern const Vec3 (&RectPoints)[NumRectPoints];
// Index of the first sample inside the selected block; 70 when none.
extern const int32_t& UsedIndexRectPoint;

// No target, no sample inside one.
void ResetTargetState();

// Clears the selection (`SelectedBlock` (-1, -1, -1), `NewBlock` 0) and lays
// out the 70 samples at 0.1, 0.2, ... direction lengths from the eye.
void SetupRaySamples();

// The hit search for one drawn block: only blocks whose centre is within 7
// of the eye on every axis take part; a block holding a sample earlier than
// the current choice becomes the selection.
void HitSearch(int32_t ib, int32_t jb, int32_t kb, int32_t bX, int32_t bZ);

// Sets `NewBlock` to the face code (1 bottom, 2 top, 3 -z, 4 -x, 5 +x, 6 +z)
// of the selected block through which the ray came, when the cell on that
// side is free for a block; 0 otherwise. Later face tests override earlier.
int32_t FindNewBlock();

// The targeting step of a playing frame, on the view SetupView made: the ray
// samples, the hit search over the blocks the world pass will draw near the
// eye, in its drawing order, then FindNewBlock.
void FindTarget();

// Puts view-ray sample `index` at `point` (the hit search's tests).
void SetRaySample(int index, Vec3 point);
