#include "render/world.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "game/targeting.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/camera.h"
#include "render/overlays.h"

int32_t ib = 0, jb = 0, kb = 0;
int32_t tX = 0, tZ = 0, bX = 0, bZ = 0;
int32_t xl = 0, zl = 0;
int32_t IntX = 0, IntY = 0, IntZ = 0;
int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
_GLASSBLOCK GlassBlock[MaxGlassBlock];
int32_t NumGlassBlock = 0;
float GlassBlockDistance[MaxGlassBlock];

int32_t ViewHalfSide(uint8_t ram) { return 10 * ram + 20; }

static bool LetsSeeThrough(uint8_t v) { return v == ID_AIR || v == ID_TORCH || v == ID_GLASS; }

bool IsExposed(int32_t x, int32_t y, int32_t z)
{
    if (y == 0 || y == WorldSizeY - 1) return true; // the cell beyond the grid is empty
    return LetsSeeThrough(World[FoldIndex(x + 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[FoldIndex(x - 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[x][y + 1][z].BlockValue) || LetsSeeThrough(World[x][y - 1][z].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z + 1)].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z - 1)].BlockValue);
}

int32_t SortGlassBlocks()
{
    for (int32_t i = 0; i < NumGlassBlock; i++) {
        const float dx = xTransCamera - GlassBlock[i].ib, dy = yTransCamera - GlassBlock[i].jb,
                    dz = zTransCamera - GlassBlock[i].kb;
        GlassBlockDistance[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // A stable sort puts them in the order adjacent exchanges of strictly
    // farther neighbours would, without their quadratic cost.
    static int32_t order[MaxGlassBlock];
    static _GLASSBLOCK records[MaxGlassBlock];
    static float distances[MaxGlassBlock];
    for (int32_t i = 0; i < NumGlassBlock; i++) order[i] = i;
    std::stable_sort(order, order + NumGlassBlock,
                     [](int32_t a, int32_t b) { return GlassBlockDistance[a] < GlassBlockDistance[b]; });
    for (int32_t i = 0; i < NumGlassBlock; i++) {
        records[i] = GlassBlock[order[i]];
        distances[i] = GlassBlockDistance[order[i]];
    }
    std::copy(records, records + NumGlassBlock, GlassBlock);
    std::copy(distances, distances + NumGlassBlock, GlassBlockDistance);
    return 0;
}

// Blocks just around the eye are drawn even outside the frustum: the
// near plane would otherwise cut the block the player stands in.
static bool NearEye()
{
    return std::abs(ib - IntX) <= 3 && std::abs(jb - IntY) <= 3 && std::abs(kb - IntZ) <= 3;
}

static void VisitCell()
{
    tX = WrapCorrection(ib);
    tZ = WrapCorrection(kb);
    bX = ib + tX;
    bZ = kb + tZ;
    const uint8_t v = World[bX][jb][bZ].BlockValue;
    if (v == ID_AIR) return;
    if (!IsExposed(bX, jb, bZ)) return;
    if (!CubeInFrustumB(ib, jb, kb) && !NearEye()) return;
    if (v == ID_GLASS) {
        if (NumGlassBlock < MaxGlassBlock)
            GlassBlock[NumGlassBlock++] = {static_cast<int16_t>(ib), static_cast<int16_t>(jb),
                                           static_cast<int16_t>(kb), static_cast<uint8_t>(xl),
                                           static_cast<uint8_t>(zl)};
        return;
    }
    CreateObject();
}

static void DrawGlass()
{
    if (NumGlassBlock <= 0) return;
    SortGlassBlocks();
    DevSetRenderState(RS_ALPHABLENDENABLE, 1);
    for (int32_t i = NumGlassBlock - 1; i >= 0; i--) {
        const _GLASSBLOCK& g = GlassBlock[i];
        ib = g.ib;
        jb = g.jb;
        kb = g.kb;
        xl = g.xl;
        zl = g.zl;
        tX = WrapCorrection(ib);
        tZ = WrapCorrection(kb);
        bX = ib + tX;
        bZ = kb + tZ;
        CreateObject();
    }
    DevSetRenderState(RS_ALPHABLENDENABLE, 0);
}

static bool Selected()
{
    return !(SelectedBlock[0] == -1.0f && SelectedBlock[1] == -1.0f && SelectedBlock[2] == -1.0f);
}

int32_t DrawWorld()
{
    BoundQuad = 0;
    LastLoadedBlock = {-1, 0};
    NumGlassBlock = 0;
    IntX = static_cast<int32_t>(xTransCamera);
    IntY = static_cast<int32_t>(yTransCamera);
    IntZ = static_cast<int32_t>(zTransCamera);
    const int32_t L = ViewHalfSide(RAM);
    MinX = IntX - L, MaxX = IntX + L;
    MinY = IntY - L, MaxY = IntY + L;
    MinZ = IntZ - L, MaxZ = IntZ + L;
    DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
    DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);

    xl = -1;
    tX = tZ = 0;
    const int32_t y0 = std::max(MinY, 0), y1 = std::min(MaxY, WorldSizeY - 1);
    for (ib = MinX; ib <= MaxX; ib++) {
        xl++;
        for (jb = y0; jb <= y1; jb++) {
            zl = -1;
            for (kb = MinZ; kb <= MaxZ; kb++) {
                zl++;
                VisitCell();
            }
        }
    }
    DrawGlass();

    FindNewBlock();
    BoundQuad = 0;
    if (Selected()) CreateSelectedBlock();
    if (IsMining == 1 && Selected()) CreateMining();
    return 0;
}
