#include "render/overlays.h"
#include "render/block.h"

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/geometry.h"

namespace {
struct OverlayState {
    uint8_t WireFrame = 0;
};
OverlayState overlays;
} // namespace
const uint8_t& WireFrame = overlays.WireFrame;

// The six face rotations in drawing order: bottom, top, -z, +x, -x, +z.
static const Matrix* const FaceRotations[6] = {nullptr, &mTop, &mBack, &mLeft, &mRight, &mFront};

// The selected cell (x and z wrapped) and whether it holds a non-cube block;
// sets the plain white material both overlays draw with.
struct TargetCell {
    int32_t tmpX, tmpZ;
    int32_t x, y, z;
    bool nonCube;
};

static TargetCell CommonStart()
{
    TargetCell s;
    const int32_t x = static_cast<int32_t>(SelectedBlock[0]), z = static_cast<int32_t>(SelectedBlock[2]);
    s.tmpX = WrapCorrection(x);
    s.tmpZ = WrapCorrection(z);
    s.x = x + s.tmpX;
    s.y = static_cast<int32_t>(SelectedBlock[1]);
    s.z = z + s.tmpZ;
    const bool inside = s.x >= 0 && s.x < WorldSizeX && s.y >= 0 && s.y < WorldSizeY && s.z >= 0 && s.z < WorldSizeZ;
    s.nonCube = inside && IsBlockNonCube(World[s.x][s.y][s.z].BlockValue);
    Material white = {};
    white.diffuse[0] = white.diffuse[1] = white.diffuse[2] = 1.0f;
    white.ambient[0] = white.ambient[1] = white.ambient[2] = 1.0f;
    DevSetMaterial(white);
    return s;
}

static bool NothingSelected()
{
    return SelectedBlock[0] == -1.0f && SelectedBlock[1] == -1.0f && SelectedBlock[2] == -1.0f;
}

static void DrawBox(const Matrix& scaling)
{
    const Matrix place = MatrixMultiply(scaling, MatrixTranslation(SelectedBlock[0], SelectedBlock[1], SelectedBlock[2]));
    for (const Matrix* rotation : FaceRotations) {
        DevSetTransform(TS_WORLD, rotation == nullptr ? place : MatrixMultiply(*rotation, place));
        DevDrawQuad(0);
        CountPolygons(2);
    }
}

int32_t CreateSelectedBlock()
{
    const TargetCell s = CommonStart();
    if (NothingSelected()) return 0;
    DevSetTexture(SLOT_FALLBACK);
    if (overlays.WireFrame == 0) DevSetRenderState(RS_FILLMODE, FILL_WIREFRAME);
    const float size = s.nonCube ? 0.5f : 1.005f;
    DrawBox(MatrixScaling(size, size, size));
    if (overlays.WireFrame == 0) DevSetRenderState(RS_FILLMODE, FILL_SOLID);
    return 0;
}

int32_t CreateMining()
{
    const TargetCell s = CommonStart();
    if (s.nonCube) return 0;
    // Minimum blend: the light parts of the crack picture leave the block as
    // it is, the dark parts darken it.
    DevSetRenderState(RS_ALPHABLENDENABLE, 1);
    DevSetRenderState(RS_BLENDOP, BLENDOP_MIN);
    DevSetRenderState(RS_SRCBLEND, BLEND_ONE);
    DevSetRenderState(RS_DESTBLEND, BLEND_ONE);
    DevSetTexture(SLOT_CRACK + (Breaking < 8 ? Breaking : 7));
    DrawBox(MatrixIdentity());
    DevSetRenderState(RS_ALPHABLENDENABLE, 0);
    return 0;
}
