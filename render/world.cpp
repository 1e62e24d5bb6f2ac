/*
 * Draws the world pass. With occlusion culling on, PrepareWorldPass runs the visit into pass.Shown
 * and has BuildOcclusion fill one hidden byte and one shown-faces byte per kept cell. DrawWorld
 * then walks that list in visit order: hidden blocks are only counted, glass goes to the glass
 * list, and everything else is drawn. With culling off, the visit draws directly. Glass is then
 * sorted and drawn farthest first with blending on, followed by the selection and crack overlays.
 */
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

namespace {
// Glass collected during this frame's pass. Once MaxGlassBlock records are held, further glass is
// not recorded.
struct GlassList {
    _GLASSBLOCK GlassBlock[MaxGlassBlock] = {};
    int32_t NumGlassBlock = 0;
    float GlassBlockDistance[MaxGlassBlock] = {};
};
GlassList glass;
} // namespace
const _GLASSBLOCK (&GlassBlock)[MaxGlassBlock] = glass.GlassBlock;
const int32_t& NumGlassBlock = glass.NumGlassBlock;
const float (&GlassBlockDistance)[MaxGlassBlock] = glass.GlassBlockDistance;

// Each record's distance is computed first, so the sort compares stored floats. The order is
// applied by copying through scratch arrays and back, because permuting in place would overwrite
// records that have not been read yet.
int32_t SortGlassBlocks()
{
    for (int32_t i = 0; i < glass.NumGlassBlock; i++) {
        glass.GlassBlockDistance[i] = DistanceFromEye(glass.GlassBlock[i].ib, glass.GlassBlock[i].jb, glass.GlassBlock[i].kb);
    }
    // A stable sort puts them in the order adjacent exchanges of strictly
    // farther neighbours would, without their quadratic cost.
    static int32_t order[MaxGlassBlock];
    // Static, so these buffers of up to 238328 records are not placed on the stack.
    static _GLASSBLOCK records[MaxGlassBlock];
    static float distances[MaxGlassBlock];
    for (int32_t i = 0; i < glass.NumGlassBlock; i++) order[i] = i;
    std::stable_sort(order, order + glass.NumGlassBlock,
                     [](int32_t a, int32_t b) { return glass.GlassBlockDistance[a] < glass.GlassBlockDistance[b]; });
    for (int32_t i = 0; i < glass.NumGlassBlock; i++) {
        records[i] = glass.GlassBlock[order[i]];
        distances[i] = glass.GlassBlockDistance[order[i]];
    }
    for (int32_t i = 0; i < glass.NumGlassBlock; i++) {
        glass.GlassBlock[i] = records[i];
        glass.GlassBlockDistance[i] = distances[i];
    }
    return 0;
}

// Blended blocks are only recorded with their view-box place and drawn later with the glass.
// Opaque blocks are drawn now with the faces the depth picture hides.
static void DrawOrCollect(const VisitedCell& c, uint8_t hiddenFaces, uint8_t shownFaces)
{
    const uint8_t v = World[c.bX][c.jb][c.bZ].BlockValue;
    if (DrawnBlended(v)) {
        if (glass.NumGlassBlock < MaxGlassBlock)
            glass.GlassBlock[glass.NumGlassBlock++] = {static_cast<int16_t>(c.ib), static_cast<int16_t>(c.jb),
                                           static_cast<int16_t>(c.kb), static_cast<uint8_t>(c.xl),
                                           static_cast<uint8_t>(c.zl)};
        return;
    }
    CreateObject(c, hiddenFaces, shownFaces);
}

// Path with culling off: no faces are hidden, and FACES_NOT_KNOWN leaves it to CreateObject to
// look at the neighbours itself.
static void DrawVisited(const VisitedCell& c) { DrawOrCollect(c, 0, FACES_NOT_KNOWN); }

// A block kept from the visit, as the visit gave it.
static VisitedCell VisitAgain(const ShownCell& c)
{
    VisitedCell cell;
    cell.ib = c.ib;
    cell.jb = c.jb;
    cell.kb = c.kb;
    cell.xl = c.xl;
    cell.zl = c.zl;
    // ShownCell keeps only unwrapped coordinates, so the wrapped grid column is derived again
    // here.
    cell.bX = cell.ib + WrapCorrection(cell.ib);
    cell.bZ = cell.kb + WrapCorrection(cell.kb);
    return cell;
}

namespace {
struct WorldPassState {
    // With occlusion culling the visit is kept first, the depth picture made
    // from it, and the blocks then drawn in the visit's order, those hidden
    // only counted. Glass keeps its place in the list whether hidden or not,
    // so that a full list leaves out the same glass as ever; it is looked at
    // when drawn.
    std::vector<ShownCell> Shown = {};
    std::vector<uint8_t> ShownHidden = {};
    std::vector<uint8_t> ShownFaces = {}; // each block's faces that show, where the occlusion pass saw them
    bool Prepared = false;
    Vec3 PreparedEye = {};
    Vec3 PreparedLook = {};
    uint8_t PreparedRAM = 0;
};
WorldPassState pass;
} // namespace

static void KeepShown(const VisitedCell& c)
{
    pass.Shown.push_back({static_cast<int16_t>(c.ib), static_cast<int16_t>(c.jb), static_cast<int16_t>(c.kb),
                     static_cast<uint8_t>(c.xl), static_cast<uint8_t>(c.zl)});
}


void ResetWorldPassState()
{
    pass = WorldPassState{};
    ClearPolygonCount();
}

// Exact comparison: any change to the eye, look point or RAM makes the kept visit unusable.
static bool PreparedForThisView()
{
    return pass.Prepared && pass.PreparedRAM == RAM && pass.PreparedEye.x == vEyePt.x && pass.PreparedEye.y == vEyePt.y &&
           pass.PreparedEye.z == vEyePt.z && pass.PreparedLook.x == vLookAtPt.x && pass.PreparedLook.y == vLookAtPt.y &&
           pass.PreparedLook.z == vLookAtPt.z;
}

void PrepareWorldPass()
{
    // Cleared first, so that with culling off, or before the build finishes, no earlier visit
    // counts as prepared.
    pass.Prepared = false;
    if (!OcclusionCullingOn()) return;
    pass.PreparedEye = vEyePt;
    pass.PreparedLook = vLookAtPt;
    pass.PreparedRAM = RAM;
    pass.Shown.clear();
    ForEachVisibleCell(KeepShown);
    // One hidden byte and one faces byte per kept cell, indexed in the same order as Shown.
    pass.ShownHidden.resize(pass.Shown.size());
    pass.ShownFaces.resize(pass.Shown.size());
    BuildOcclusion(pass.Shown.data(), static_cast<int32_t>(pass.Shown.size()), pass.ShownHidden.data(),
                   pass.ShownFaces.data());
    pass.Prepared = true;
}

static void DrawShownCells()
{
    if (!PreparedForThisView()) PrepareWorldPass();
    // Cleared before drawing, so next frame prepares again even if the view has not moved.
    pass.Prepared = false;
    for (size_t n = 0; n < pass.Shown.size(); n++) {
        const VisitedCell cell = VisitAgain(pass.Shown[n]);
        if (pass.ShownHidden[n] & HIDDEN_BLOCK) CountObjectFaces(cell, pass.ShownFaces[n]);
        else DrawOrCollect(cell, pass.ShownHidden[n], pass.ShownFaces[n]);
    }
}

static void DrawGlass()
{
    if (glass.NumGlassBlock <= 0) return;
    SortGlassBlocks();
    DevSetRenderState(RS_ALPHABLENDENABLE, 1);
    // The list is nearest first after sorting, so walking it backwards blends far glass under near
    // glass.
    for (int32_t i = glass.NumGlassBlock - 1; i >= 0; i--) {
        const VisitedCell cell = VisitAgain(glass.GlassBlock[i]);
        // CellHidden is false while culling is off, so every collected pane is drawn in that case.
        if (CellHidden(cell.ib, cell.jb, cell.kb)) CountObjectFaces(cell);
        else CreateObject(cell);
    }
    DevSetRenderState(RS_ALPHABLENDENABLE, 0);
}

static bool Selected()
{
    return !(SelectedBlock[0] == -1.0f && SelectedBlock[1] == -1.0f && SelectedBlock[2] == -1.0f);
}

int32_t DrawWorld()
{
    ForgetBoundBlock();
    glass.NumGlassBlock = 0;
    // Restores the alpha blend glass needs; CreateMining leaves the blend operation set to
    // minimum.
    DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
    DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);

    if (OcclusionCullingOn()) DrawShownCells();
    else ForEachVisibleCell(DrawVisited);
    pass.Prepared = false;
    DrawGlass();

    // DrawBox draws quad 0, which is bound here before the overlays.
    BindFaceQuad();
    if (Selected()) CreateSelectedBlock();
    if (IsMining == 1 && Selected()) CreateMining();
    return 0;
}

void SetGlassList(const _GLASSBLOCK* blocks, int32_t count)
{
    // Counts above the capacity are cut to MaxGlassBlock.
    glass.NumGlassBlock = count < MaxGlassBlock ? count : MaxGlassBlock;
    for (int32_t i = 0; i < glass.NumGlassBlock; i++) glass.GlassBlock[i] = blocks[i];
}
