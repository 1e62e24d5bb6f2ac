#include "render/world.h"

#include <algorithm>
#include <vector>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/camera.h"
#include "render/occlusion.h"
#include "render/overlays.h"
#include "render/visit.h"

_GLASSBLOCK GlassBlock[MaxGlassBlock];
int32_t NumGlassBlock = 0;
float GlassBlockDistance[MaxGlassBlock];
int32_t ib = 0, jb = 0, kb = 0;
int32_t bX = 0, bZ = 0;
int32_t xl = 0, zl = 0;

int32_t SortGlassBlocks()
{
    for (int32_t i = 0; i < NumGlassBlock; i++) {
        GlassBlockDistance[i] = DistanceFromEye(GlassBlock[i].ib, GlassBlock[i].jb, GlassBlock[i].kb);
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
    for (int32_t i = 0; i < NumGlassBlock; i++) {
        GlassBlock[i] = records[i];
        GlassBlockDistance[i] = distances[i];
    }
    return 0;
}

static void DrawOrCollect()
{
    const uint8_t v = World[bX][jb][bZ].BlockValue;
    if (DrawnBlended(v)) {
        if (NumGlassBlock < MaxGlassBlock)
            GlassBlock[NumGlassBlock++] = {static_cast<int16_t>(ib), static_cast<int16_t>(jb),
                                           static_cast<int16_t>(kb), static_cast<uint8_t>(xl),
                                           static_cast<uint8_t>(zl)};
        return;
    }
    CreateObject();
}

// A cell of the visit as the block drawn next.
static void DrawVisited(const VisitedCell& c)
{
    ib = c.ib, jb = c.jb, kb = c.kb;
    bX = c.bX, bZ = c.bZ;
    xl = c.xl, zl = c.zl;
    DrawOrCollect();
}

// Puts a block kept from the visit back as the one drawn next.
static void VisitAgain(const ShownCell& c)
{
    ib = c.ib;
    jb = c.jb;
    kb = c.kb;
    xl = c.xl;
    zl = c.zl;
    bX = ib + WrapCorrection(ib);
    bZ = kb + WrapCorrection(kb);
}

// With occlusion culling the visit is kept first, the depth picture made
// from it, and the blocks then drawn in the visit's order, those hidden
// only counted. Glass keeps its place in the list whether hidden or not,
// so that a full list leaves out the same glass as ever; it is looked at
// when drawn.
static std::vector<ShownCell> Shown;
static std::vector<uint8_t> ShownHidden;

static void KeepShown(const VisitedCell& c)
{
    Shown.push_back({static_cast<int16_t>(c.ib), static_cast<int16_t>(c.jb), static_cast<int16_t>(c.kb),
                     static_cast<uint8_t>(c.xl), static_cast<uint8_t>(c.zl)});
}

static bool Prepared = false; // the visit and picture are made, for the view below
static Vec3 PreparedEye{}, PreparedLook{};
static uint8_t PreparedRAM = 0;

void ResetWorldPassState()
{
    Prepared = false;
    PreparedEye = PreparedLook = Vec3{};
    PreparedRAM = 0;
    std::vector<ShownCell>().swap(Shown);
    std::vector<uint8_t>().swap(ShownHidden);
}

static bool PreparedForThisView()
{
    return Prepared && PreparedRAM == RAM && PreparedEye.x == vEyePt.x && PreparedEye.y == vEyePt.y &&
           PreparedEye.z == vEyePt.z && PreparedLook.x == vLookAtPt.x && PreparedLook.y == vLookAtPt.y &&
           PreparedLook.z == vLookAtPt.z;
}

void PrepareWorldPass()
{
    Prepared = false;
    if (!OcclusionCullingOn()) return;
    PreparedEye = vEyePt;
    PreparedLook = vLookAtPt;
    PreparedRAM = RAM;
    Shown.clear();
    ForEachVisibleCell(KeepShown);
    ShownHidden.resize(Shown.size());
    BuildOcclusion(Shown.data(), static_cast<int32_t>(Shown.size()), ShownHidden.data());
    Prepared = true;
}

static void DrawShownCells()
{
    if (!PreparedForThisView()) PrepareWorldPass();
    Prepared = false;
    for (size_t n = 0; n < Shown.size(); n++) {
        VisitAgain(Shown[n]);
        if (ShownHidden[n] & HIDDEN_BLOCK) {
            CountObjectFaces();
        } else {
            HiddenFaces = ShownHidden[n];
            DrawOrCollect();
            HiddenFaces = 0;
        }
    }
}

static void DrawGlass()
{
    if (NumGlassBlock <= 0) return;
    SortGlassBlocks();
    DevSetRenderState(RS_ALPHABLENDENABLE, 1);
    for (int32_t i = NumGlassBlock - 1; i >= 0; i--) {
        VisitAgain(GlassBlock[i]);
        if (CellHidden(ib, jb, kb)) CountObjectFaces();
        else CreateObject();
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
    DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
    DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);

    if (OcclusionCullingOn()) DrawShownCells();
    else ForEachVisibleCell(DrawVisited);
    Prepared = false;
    DrawGlass();

    BoundQuad = 0;
    if (Selected()) CreateSelectedBlock();
    if (IsMining == 1 && Selected()) CreateMining();
    return 0;
}
