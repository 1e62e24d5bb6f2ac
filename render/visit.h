// The world pass's loop: the visit of the view box (core/view.h) that yields
// the blocks drawn this frame, in drawing order. The targeting tests the few
// cells near the eye with the same rule, IsCellShown, and needs no visit.
#pragma once
#include <cstdint>

// A cell the visit yields: unwrapped (ib, jb, kb) (ib and kb may lie outside
// 0..999), its wrapped grid column (bX, bZ), and its place in the view box
// (xl, zl: 0..2L), which indexes the light volume.
struct VisitedCell {
    int32_t ib, jb, kb;
    int32_t bX, bZ;
    int32_t xl, zl;
};

// Visits the view box in x, y, z order and calls `step` with every cell
// IsCellShown holds for. Returns how many it visited.
int32_t ForEachVisibleCell(void (*step)(const VisitedCell&));
