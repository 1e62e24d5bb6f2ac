#include "render/occlusion.h"

#include <cstdint>

namespace {
bool Enabled = true;
} // namespace

void SetOcclusionCulling(bool on) { Enabled = on; }
bool OcclusionCullingOn() { return Enabled; }

void BuildOcclusion() {}

bool CellHidden(int32_t, int32_t, int32_t) { return false; }
