// Drawing the world on the recording device: which faces of a block are
// drawn with which texture, light and transform; which blocks the world
// pass draws; the camera and frustum; the glass order; the overlays.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "core/view.h"
#include "game/mining.h"
#include "game/targeting.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/camera.h"
#include "render/device.h"
#include "render/geometry.h"
#include "render/light.h"
#include "render/occlusion.h"
#include "render/overlays.h"
#include "render/world.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/daycycle.h"

namespace {

// One drawn face: the quad, the texture bound, where the quad lands, its
// light and alpha, and whether blending was on.
struct Face {
    int quad;
    int slot;
    Matrix world;
    Material material;
    bool blended;
    Vec3 Centre() const { return {world.m[3][0], world.m[3][1], world.m[3][2]}; }
    // Where the face's quad centre lands: identifies which side it is on.
    Vec3 QuadCentre() const
    {
        Vec3 sum{0, 0, 0};
        for (const Vertex& v : QuadVertices[quad]) {
            const Vec3 p = TransformCoord({v.x, v.y, v.z}, world);
            sum = {sum.x + p.x / 4, sum.y + p.y / 4, sum.z + p.z / 4};
        }
        return sum;
    }
};

std::vector<Face> DrawnFaces()
{
    std::vector<Face> faces;
    int slot = -1;
    Matrix world = MatrixIdentity();
    Material material{};
    bool blended = false;
    for (const RecordedCall& c : headless::Calls()) {
        if (c.kind == CallKind::SetTexture) slot = c.slot;
        if (c.kind == CallKind::SetTransform && c.slot == TS_WORLD) world = c.matrix;
        if (c.kind == CallKind::SetMaterial) material = c.material;
        if (c.kind == CallKind::RenderState && c.slot == RS_ALPHABLENDENABLE) blended = c.value != 0;
        if (c.kind == CallKind::DrawQuad) faces.push_back({c.slot, slot, world, material, blended});
    }
    return faces;
}

// The side of the block at `centre` that a face's quad lies on.
enum Side { BOTTOM, TOP, MINUS_Z, PLUS_X, MINUS_X, PLUS_Z, OFF };
Side SideOf(const Face& f, Vec3 centre)
{
    const Vec3 c = f.QuadCentre();
    const float dx = c.x - centre.x, dy = c.y - centre.y, dz = c.z - centre.z;
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (near(dy, -0.5f)) return BOTTOM;
    if (near(dy, 0.5f)) return TOP;
    if (near(dz, -0.5f)) return MINUS_Z;
    if (near(dz, 0.5f)) return PLUS_Z;
    if (near(dx, 0.5f)) return PLUS_X;
    if (near(dx, -0.5f)) return MINUS_X;
    return OFF;
}

class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Reset();
        ASSERT_TRUE(DevCreate());
        for (int i = 0; i < NumQuadBuffers; i++) ASSERT_TRUE(DevCreateQuad(i, QuadVertices[i]));
        BuildFaceMatrices();
        ASSERT_TRUE(FreshGrid());
        SetRenderDistance(0);
        SetDayTime(0, SubDayTime);
        SetTimeLuminance(DayLuminance(DayTime));
        ForgetBoundBlock();
        SetMining(0);
        RequestProjection();
        TurnCamera(0, 0);
        FillLuminance(0);
    }
    void TearDown() override
    {
        FreeWorld();
        headless::Reset();
    }
    // Draws every face of the block at (x, y, z) the world pass draws
    // literally (nothing left out as hidden or looking away), seen from a
    // distance, with the light box centred on it, and returns them.
    std::vector<Face> DrawBlock(int x, int y, int z)
    {
        at_.ib = x, at_.jb = y, at_.kb = z;
        at_.bX = FoldIndex(x), at_.bZ = FoldIndex(z);
        at_.xl = at_.zl = 20;
        PlaceCamera(x + 50.0f, y + 50.0f, z + 50.0f); // too far to target
        headless::ClearCalls();
        CreateObjectLiterally();
        return DrawnFaces();
    }
    // Draws the cell `at_` as the world pass visits it.
    void CreateObjectLiterally()
    {
        SetOcclusionCulling(false);
        CreateObject(at_);
        SetOcclusionCulling(true);
    }
    VisitedCell at_{};
    // A camera at `eye`, the target as the frame finds it before drawing,
    // then the light and the whole world pass.
    std::vector<Face> DrawScene(Vec3 eye, float yaw = 0, float pitch = 0)
    {
        PlaceCamera(eye.x, eye.y, eye.z);
        TurnCamera(yaw, pitch);
        SetupView();
        FindTarget();
        StopMiningOffTarget();
        SetupD3DCamera();
        CreateLight();
        headless::ClearCalls();
        DrawWorld();
        return DrawnFaces();
    }
};

TEST_F(Render, EachBlockShowsItsTexturesOnItsSides)
{
    struct Case {
        uint8_t value, options;
        int slots[6]; // bottom, top, -z, +x, -x, +z
    };
    constexpr int F = SLOT_FALLBACK; // a block without a picture
    const Case cases[] = {
        {ID_DIRT, 1, {1, 3, 2, 2, 2, 2}},             // grass-covered dirt
        {ID_DIRT, 0, {1, 1, 1, 1, 1, 1}},
        {ID_RAW_WOOD, 0, {6, 6, 7, 7, 7, 7}},
        {ID_FURNACE, 2, {47, 47, 47, 46, 47, 47}},    // front on +x
        {ID_FURNACE, 0, {47, 47, 46, 47, 47, 47}},    // front on -z
        {ID_CHEST, 0, {97, 97, 95, 96, 96, 96}},
        {ID_CHEST_WEST, 0, {97, 97, 96, 96, 95, 96}}, // front on -x
        {ID_CHEST_NORTH, 0, {97, 97, 96, 96, 96, 95}},
        {ID_WORKBENCH, 0, {49, 48, 49, 49, 49, 49}},
        {ID_ANVIL, 0, {65, 63, 64, 64, 64, 64}},
        {ID_BRICKS, 3, {118, 118, 118, 118, 118, 118}},
        {ID_BRICKS, 6, {F, F, F, F, F, F}},
        {ID_WOODEN_PICKAXE, 0, {F, F, F, F, F, F}}, // an item written into the grid
        {ID_CACTUS, 0, {115, 115, 115, 115, 115, 115}},
    };
    for (const Case& c : cases) {
        World[500][100][500] = {c.value, c.options};
        ForgetBoundBlock();
        const std::vector<Face> faces = DrawBlock(500, 100, 500);
        ASSERT_EQ(faces.size(), 6u) << int(c.value);
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(SideOf(faces[i], {500, 100, 500}), Side(i)) << int(c.value) << " face " << i;
            EXPECT_EQ(faces[i].slot, c.slots[i]) << int(c.value) << "/" << int(c.options) << " face " << i;
            EXPECT_EQ(faces[i].quad, 0);
            EXPECT_FALSE(faces[i].blended);
        }
    }
}

TEST_F(Render, OresGetASecondBlendedPassOverTheirBase)
{
    for (uint8_t options : {0, 1}) {
        World[500][100][500] = {ID_COAL, options};
        const std::vector<Face> faces = DrawBlock(500, 100, 500);
        ASSERT_EQ(faces.size(), 12u);
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(faces[i].slot, options == 0 ? 9 : 1);
            EXPECT_FALSE(faces[i].blended);
            EXPECT_EQ(faces[6 + i].slot, 26);
            EXPECT_TRUE(faces[6 + i].blended);
            EXPECT_EQ(faces[6 + i].material.diffuse[3], 1.0f);
        }
    }
    World[500][100][500] = {ID_CUPRITE, 0};
    EXPECT_EQ(DrawBlock(500, 100, 500)[6].slot, 89);
    World[500][100][500] = {ID_CEMENTITE, 1};
    EXPECT_EQ(DrawBlock(500, 100, 500)[0].slot, 1);
    EXPECT_EQ(DrawBlock(500, 100, 500)[6].slot, 88);
}

TEST_F(Render, RunsOfTheSameBlockBindTheirTextureOnce)
{
    World[500][100][500] = {ID_GABBRO, 0};
    World[501][100][500] = {ID_GABBRO, 0};
    DrawBlock(500, 100, 500);
    headless::ClearCalls();
    at_.ib = 501, at_.bX = 501;
    CreateObjectLiterally();
    int binds = 0;
    for (const RecordedCall& c : headless::Calls()) binds += c.kind == CallKind::SetTexture;
    EXPECT_EQ(binds, 0);

    // Plain dirt after grass-covered dirt binds slot 1 again.
    World[500][100][500] = {ID_DIRT, 1};
    World[501][100][500] = {ID_DIRT, 0};
    DrawBlock(500, 100, 500);
    headless::ClearCalls();
    CreateObjectLiterally();
    EXPECT_EQ(DrawnFaces()[0].slot, 1);
}

TEST_F(Render, OnlyFacesTowardsAirTorchesOrGlassAreDrawn)
{
    World[500][100][500] = {ID_GABBRO, 0};
    World[500][99][500] = {ID_COBBLE, 0};     // bottom hidden
    World[500][101][500] = {ID_TORCH, 0};     // top shows
    World[500][100][499] = {ID_GLASS, 0};     // -z shows
    World[501][100][500] = {ID_LEAVES, 0};    // +x hidden
    World[499][100][500] = {ID_SAND, 0};      // -x hidden
    std::vector<Face> faces = DrawBlock(500, 100, 500);
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(SideOf(faces[0], {500, 100, 500}), TOP);
    EXPECT_EQ(SideOf(faces[1], {500, 100, 500}), MINUS_Z);
    EXPECT_EQ(SideOf(faces[2], {500, 100, 500}), PLUS_Z);

    // Glass shows no face towards glass, and is drawn a quarter opaque.
    World[600][100][600] = {ID_GLASS, 0};
    World[599][100][600] = {ID_GLASS, 0};
    World[601][100][600] = {ID_GLASS, 0};
    ForgetBoundBlock();
    faces = DrawBlock(600, 100, 600);
    ASSERT_EQ(faces.size(), 4u);
    for (const Face& f : faces) {
        EXPECT_NE(SideOf(f, {600, 100, 600}), PLUS_X);
        EXPECT_NE(SideOf(f, {600, 100, 600}), MINUS_X);
        EXPECT_EQ(f.material.diffuse[3], 0.25f);
        EXPECT_EQ(f.slot, 100);
    }
}

TEST_F(Render, FacesTakeTheLightOfTheCellTheyFace)
{
    // (L + 1) x 0.00625 x the face's factor, from the light box; the box
    // wraps at its edges instead of reading outside it.
    const int edge = 2 * LightHalfWidth(RAM);
    World[500][100][500] = {ID_GABBRO, 0};
    SetLuminance(20, 99, 0, 99);   // below
    SetLuminance(20, 101, 0, 149); // above
    SetLuminance(20, 100, edge, 79); // -z of zl = 0 wraps to the far edge
    SetLuminance(21, 100, 0, 59);
    SetLuminance(19, 100, 0, 39);
    SetLuminance(20, 100, 1, 19);
    at_ = {500, 100, 500, 500, 500, 20, 0};
    PlaceCamera(0, 0, 0);
    headless::ClearCalls();
    CreateObjectLiterally();
    const std::vector<Face> faces = DrawnFaces();
    ASSERT_EQ(faces.size(), 6u);
    const float expected[6] = {100 * 0.00625f * 0.5f, 150 * 0.00625f * 1.0f, 80 * 0.00625f * 0.6f,
                               60 * 0.00625f * 0.7f, 40 * 0.00625f * 0.8f, 20 * 0.00625f * 0.9f};
    for (int i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ(faces[i].material.ambient[0], expected[i]) << "face " << i;
        EXPECT_EQ(faces[i].material.ambient[0], faces[i].material.diffuse[2]);
    }
}

TEST_F(Render, TheEdgeLayersAlwaysShowTheirOuterFaceInDaylight)
{
    SetDayTime(120, SubDayTime);
    SetTimeLuminance(DayLuminance(DayTime));
    FillBox(499, 501, 0, 1, 499, 501, {ID_GABBRO, 0});
    std::vector<Face> faces = DrawBlock(500, 0, 500);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(SideOf(faces[0], {500, 0, 500}), BOTTOM);
    EXPECT_EQ(faces[0].material.ambient[0], TimeLuminance * 0.5f);

    FillBox(499, 501, 198, 199, 499, 501, {ID_GABBRO, 0});
    faces = DrawBlock(500, 199, 500);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(SideOf(faces[0], {500, 199, 500}), TOP);
    EXPECT_EQ(faces[0].material.ambient[0], TimeLuminance);
}

TEST_F(Render, ATorchLeansTowardsItsBlockAndShowsFourSidesAndACap)
{
    FillBox(499, 501, 99, 101, 499, 501, {ID_GABBRO, 0});
    World[500][100][500] = {ID_TORCH, 3}; // fixed to the block at x + 1
    SetLuminance(20, 100, 20, 129);
    const std::vector<Face> faces = DrawBlock(500, 100, 500);
    ASSERT_EQ(faces.size(), 5u); // no bottom, all four sides despite the rock
    EXPECT_EQ(faces[0].quad, 2);
    EXPECT_EQ(faces[0].slot, 102);
    const Matrix tilt = MatrixMultiply(MatrixRotationZ(0.78539819f), MatrixTranslation(500.1875f, 100, 500));
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_FLOAT_EQ(faces[0].world.m[r][c], tilt.m[r][c]);
    const float factors[4] = {0.6f, 0.7f, 0.8f, 0.9f};
    for (int i = 1; i < 5; i++) {
        EXPECT_EQ(faces[i].quad, 1);
        EXPECT_EQ(faces[i].slot, 101);
        EXPECT_FLOAT_EQ(faces[i].material.ambient[0], 130 * 0.00625f * factors[i - 1]);
    }
    // The stick's foot rests against the block at x + 1, its top leans away.
    const Vec3 top = TransformCoord({0, 0.0625f, 0}, faces[0].world);
    const Vec3 foot = TransformCoord({0, -0.5625f, 0}, faces[0].world);
    EXPECT_LT(top.x, 500.1875f);
    EXPECT_GT(foot.x, 500.5f);

    // A standing torch is upright and centred; the next block binds the face quad again.
    World[500][100][500] = {ID_TORCH, 0};
    EXPECT_EQ(DrawBlock(500, 100, 500)[0].world.m[3][0], 500.0f);
    World[500][102][500] = {ID_GABBRO, 0};
    at_.ib = at_.jb = at_.kb = 0;
    at_.ib = 500, at_.jb = 102, at_.kb = 500;
    headless::ClearCalls();
    CreateObjectLiterally();
    EXPECT_EQ(DrawnFaces()[0].quad, 0);
}

// --- The camera ------------------------------------------------------------------

TEST_F(Render, TheCameraFollowsThePlayerAndTheDistance)
{
    PlaceCamera(10, 20, 30);
    SetRenderDistance(4);
    SetDayTime(120, SubDayTime);
    SetTimeLuminance(0.75f);
    SetupView();
    SetupD3DCamera();
    EXPECT_FLOAT_EQ(vLookAtPt.z, 31.002f);
    EXPECT_EQ(Start, 30.0f);
    EXPECT_NEAR(End, 52.233f, 1e-3);
    // The day cycle alone sets the daylight, and the frame clears the request.
    EXPECT_EQ(TimeLuminance, 0.75f);
    EXPECT_EQ(CreateProj, 1);

    // A new distance takes effect only when asked for.
    NoteProjectionMade();
    SetRenderDistance(0);
    SetupView();
    SetupD3DCamera();
    EXPECT_EQ(Start, 30.0f);
    RequestProjection();
    SetupView();
    SetupD3DCamera();
    EXPECT_EQ(Start, 10.0f);
    EXPECT_NEAR(End, 17.411f, 1e-3);

    // Straight up: the view stays defined.
    TurnCamera(1.0f, 1.5707964f);
    SetupView();
    SetupD3DCamera();
    EXPECT_NEAR(vLookAtPt.x, 10 + 0.002f * std::sin(1.0f), 1e-5);
    EXPECT_NEAR(vLookAtPt.y, 21.0f, 1e-5);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_TRUE(std::isfinite(mView.m[r][c]));
}

TEST_F(Render, BlocksJustOutsideTheFrustumStillCount)
{
    PlaceCamera(0, 0, 0);
    SetupView();
    SetupD3DCamera();
    // The left plane: signed distance of (x, 0, 20) is linear in x.
    const Plane& left = mFrustum[0];
    const float inside = (-0.70f - left.c * 20 - left.d) / left.a;
    const float outside = (-0.71f - left.c * 20 - left.d) / left.a;
    auto distance = [&](float x) { return left.a * x + left.c * 20 + left.d; };
    EXPECT_NEAR(distance(inside), -0.70f, 1e-4);
    // CubeInFrustumB takes grid positions: look for whole x on each side.
    int firstOut = 0;
    while (distance(static_cast<float>(firstOut)) > -0.70711f) firstOut--;
    EXPECT_FALSE(CubeInFrustumB(firstOut, 0, 20));
    EXPECT_TRUE(CubeInFrustumB(firstOut + 1, 0, 20));
    (void)outside;
    EXPECT_TRUE(CubeInFrustumB(0, 0, 5));
    EXPECT_FALSE(CubeInFrustumB(0, 0, -5)); // behind
    EXPECT_TRUE(PointInFrustum({0, 0, 5}));
    EXPECT_FALSE(PointInFrustum({0, 0, 70})); // beyond the far plane
}

// --- The world pass -----------------------------------------------------------------

TEST_F(Render, TheWorldPassDrawsExposedVisibleBlocksAndThoseAroundTheEye)
{
    // Solid ground under the camera, wider than the view box: only its top is exposed.
    FillBox(470, 530, 0, 95, 470, 530, {ID_GABBRO, 0});
    const std::vector<Face> faces = DrawScene({500.5f, 97.9f, 500.5f}, 0, -0.3f);
    std::vector<Vec3> blocks;
    for (const Face& f : faces) {
        EXPECT_EQ(f.world.m[3][1], 95.0f) << "a buried block was drawn";
        const Vec3 c = f.Centre();
        // In front of the camera, or within 3 cells of it (behind it).
        if (c.z < 500.0f - 0.70711f * 2) {
            EXPECT_LE(std::fabs(c.z - 500), 3.0f);
            EXPECT_LE(std::fabs(c.x - 500), 3.0f);
        }
    }
    EXPECT_GT(faces.size(), 100u);
    EXPECT_GT(Polygons, 0);
}

TEST_F(Render, BlocksHiddenBehindNearerOnesAreLeftOutAndStillCounted)
{
    // A wall 9.5 cells ahead, a block straight behind it, one that shows
    // beside it, and glass behind it.
    FillBox(498, 502, 98, 102, 510, 510, {ID_GABBRO, 0});
    World[500][100][520] = {ID_COBBLE, 0};
    World[508][100][518] = {ID_COBBLE, 0};
    World[501][101][515] = {ID_GLASS, 0};
    auto drawnAt = [](const std::vector<Face>& faces, Vec3 at) {
        return std::any_of(faces.begin(), faces.end(), [at](const Face& f) {
            const Vec3 c = f.Centre();
            return c.x == at.x && c.y == at.y && c.z == at.z;
        });
    };
    int32_t polygons[2];
    for (bool culling : {false, true}) {
        SetOcclusionCulling(culling);
        ClearPolygonCount();
        const std::vector<Face> faces = DrawScene({500.5f, 100.5f, 500.5f});
        polygons[culling] = Polygons;
        EXPECT_TRUE(drawnAt(faces, {500, 100, 510})) << "the wall, culling " << culling;
        EXPECT_TRUE(drawnAt(faces, {508, 100, 518})) << "the block beside the wall, culling " << culling;
        EXPECT_EQ(drawnAt(faces, {500, 100, 520}), !culling) << "the block behind the wall";
        EXPECT_EQ(drawnAt(faces, {501, 101, 515}), !culling) << "the glass behind the wall";
    }
    SetOcclusionCulling(true);
    // The overlay shows the count: it stays what drawing everything gives.
    EXPECT_EQ(polygons[1], polygons[0]);
}

TEST_F(Render, FacesHiddenBehindNearerOnesAreLeftOutAndStillCounted)
{
    // A wall 4.5 cells ahead with a window in it: through the window shows
    // part of the front of a block farther on, while the wall hides the
    // side of that block which also faces the eye. Every face is counted.
    FillBox(490, 510, 90, 110, 505, 505, {ID_GABBRO, 0});
    World[501][100][505] = {ID_AIR, 0};
    World[501][100][510] = {ID_COBBLE, 0};
    auto faceAt = [](const std::vector<Face>& faces, Vec3 at) {
        return std::any_of(faces.begin(), faces.end(), [at](const Face& f) {
            const Vec3 c = f.QuadCentre();
            return std::fabs(c.x - at.x) < 1e-4f && std::fabs(c.y - at.y) < 1e-4f && std::fabs(c.z - at.z) < 1e-4f;
        });
    };
    int32_t polygons[2];
    for (bool culling : {false, true}) {
        SetOcclusionCulling(culling);
        ClearPolygonCount();
        const std::vector<Face> faces = DrawScene({500.0f, 100.0f, 500.5f});
        polygons[culling] = Polygons;
        EXPECT_TRUE(faceAt(faces, {501.0f, 100.0f, 509.5f})) << "the front, culling " << culling;
        EXPECT_EQ(faceAt(faces, {500.5f, 100.0f, 510.0f}), !culling) << "the side";
        // Culled by the rasteriser anyway, the side looking away is left out too.
        EXPECT_EQ(faceAt(faces, {501.5f, 100.0f, 510.0f}), !culling) << "the side looking away";
    }
    SetOcclusionCulling(true);
    EXPECT_EQ(polygons[1], polygons[0]);
}

TEST_F(Render, TheViewBoxReadsAcrossTheSeamAndDrawsUnwrapped)
{
    World[995][100][500] = {ID_GABBRO, 0};
    World[5][100][500] = {ID_COBBLE, 0};
    // Camera at x = 5 looking towards -x: the block at column 995 lies at x = -5.
    const std::vector<Face> faces = DrawScene({5.5f, 100.5f, 500.5f}, -1.5707964f, 0);
    bool seam = false;
    for (const Face& f : faces) seam |= f.world.m[3][0] == -5.0f && f.slot == 9;
    EXPECT_TRUE(seam);
}

TEST_F(Render, GlassIsDrawnLastFromTheFarthestToTheNearest)
{
    // A row of glass in front of the camera, and two at equal distance.
    World[500][100][506] = {ID_GLASS, 0};
    World[500][100][510] = {ID_GLASS, 0};
    World[503][100][504] = {ID_GLASS, 0};
    World[497][100][504] = {ID_GLASS, 0};
    World[500][100][515] = {ID_GABBRO, 0};
    const std::vector<Face> faces = DrawScene({500.0f, 100.0f, 500.0f});
    std::vector<Vec3> order;
    bool seenGlass = false;
    for (const Face& f : faces) {
        if (f.slot == SLOT_FALLBACK) continue; // the outline of the targeted glass comes last
        if (f.slot != 100) {
            EXPECT_FALSE(seenGlass) << "an opaque block after glass";
            continue;
        }
        seenGlass = true;
        EXPECT_TRUE(f.blended);
        const Vec3 c = f.Centre();
        if (order.empty() || order.back().x != c.x || order.back().z != c.z) order.push_back(c);
    }
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].z, 510.0f);
    EXPECT_EQ(order[1].z, 506.0f);
    // Equal distances: the reverse of collection order (x 497 is visited first).
    EXPECT_EQ(order[2].x, 503.0f);
    EXPECT_EQ(order[3].x, 497.0f);
}

TEST_F(Render, SortingGlassKeepsTiesInCollectionOrder)
{
    PlaceCamera(0, 0, 0);
    const int16_t zs[] = {5, 3, -3, 4, 3, -5, 3};
    _GLASSBLOCK glass[7];
    for (int i = 0; i < 7; i++) glass[i] = {0, 0, zs[i], static_cast<uint8_t>(i), 0};
    SetGlassList(glass, 7);
    SortGlassBlocks();
    const int expected[] = {1, 2, 4, 6, 3, 0, 5}; // by |z|, ties by collection
    for (int i = 0; i < NumGlassBlock; i++) EXPECT_EQ(GlassBlock[i].xl, expected[i]) << i;
    for (int i = 1; i < NumGlassBlock; i++) EXPECT_LE(GlassBlockDistance[i - 1], GlassBlockDistance[i]);
}

// --- Overlays ---------------------------------------------------------------------

TEST_F(Render, TheTargetedBlockIsOutlinedAndItsCracksFollowTheMining)
{
    World[500][100][503] = {ID_GABBRO, 0};
    SetMining(1);
    SetCrackStage(5);
    SetLastMined(500, 100, 503, ID_GABBRO, 0);
    SelectCell(0);
    const std::vector<Face> faces = DrawScene({500.0f, 100.0f, 500.0f});
    EXPECT_EQ(SelectedBlock[2], 503.0f);
    int outline = 0, cracks = 0;
    for (const Face& f : faces) {
        outline += f.slot == SLOT_FALLBACK;
        cracks += f.slot == 35;
    }
    EXPECT_EQ(outline, 6);
    EXPECT_EQ(cracks, 6);
    EXPECT_EQ(IsMining, 1);
    bool wire = false;
    for (const RecordedCall& c : headless::Calls())
        if (c.kind == CallKind::RenderState && c.slot == RS_FILLMODE && c.value == FILL_WIREFRAME) wire = true;
    EXPECT_TRUE(wire);

    // Another tool in the hand stops the mining and draws no cracks.
    SelectCell(1);
    const std::vector<Face> after = DrawScene({500.0f, 100.0f, 500.0f});
    for (const Face& f : after) EXPECT_NE(f.slot, 35);
    EXPECT_EQ(IsMining, 0);
    SelectCell(0);

    // Nothing aimed at: no outline.
    for (const Face& f : DrawScene({500.0f, 100.0f, 500.0f}, 3.1415927f)) EXPECT_NE(f.slot, SLOT_FALLBACK);
}

TEST_F(Render, ATorchIsOutlinedSmallAndNeverCracked)
{
    World[500][100][502] = {ID_TORCH, 0};
    World[500][99][502] = {ID_GABBRO, 0};
    SetMining(1);
    SetCrackStage(0);
    SetLastMined(500, 100, 502, ID_TORCH, 0);
    SelectCell(0);
    const std::vector<Face> faces = DrawScene({500.0f, 100.0f, 500.0f});
    ASSERT_EQ(SelectedBlock[2], 502.0f);
    int outline = 0;
    for (const Face& f : faces) {
        EXPECT_NE(f.slot, 30);
        if (f.slot == SLOT_FALLBACK) {
            outline++;
            EXPECT_FLOAT_EQ(f.world.m[0][0] * f.world.m[0][0] + f.world.m[0][1] * f.world.m[0][1] +
                                f.world.m[0][2] * f.world.m[0][2],
                            0.25f);
        }
    }
    EXPECT_EQ(outline, 6);
    EXPECT_EQ(IsMining, 1);
}

// --- Targeting ------------------------------------------------------------------------

class Targeting : public Render {
protected:
    // Draws a frame from `eye` with the given angles and returns the selection.
    Vec3 Aim(Vec3 eye, float yaw, float pitch)
    {
        DrawScene(eye, yaw, pitch);
        return {SelectedBlock[0], SelectedBlock[1], SelectedBlock[2]};
    }
};

TEST_F(Targeting, TheRayHas70SamplesReachingSevenDirectionLengths)
{
    PlaceCamera(1, 2, 3);
    TurnCamera(0, 0);
    SetupRaySamples();
    EXPECT_FLOAT_EQ(RectPoints[0].z, 3 + 0.1f * 1.002f);
    EXPECT_NEAR(RectPoints[69].z, 3 + 6.9999957f * 1.002f, 1e-4);
    EXPECT_EQ(UsedIndexRectPoint, 70);
    EXPECT_EQ(SelectedBlock[0], -1.0f);
}

TEST_F(Targeting, NothingIsSelectedInTheSkyOrBeyondReach)
{
    World[500][100][508] = {ID_GABBRO, 0}; // 7.5 away: out of reach
    EXPECT_EQ(Aim({500, 100, 500}, 0, 0).x, -1.0f);
    EXPECT_EQ(NewBlock, 0);
    EXPECT_EQ(Aim({500, 100, 500}, 0, 1.2f).x, -1.0f);
}

TEST_F(Targeting, LookingStraightUpReachesSevenUpAndNothingSideways)
{
    World[500][106][500] = {ID_GABBRO, 0};
    World[501][101][500] = {ID_GABBRO, 0};
    const Vec3 hit = Aim({500, 100, 500}, 0.3f, 1.5707964f);
    EXPECT_EQ(hit.y, 106.0f);
    EXPECT_EQ(hit.x, 500.0f);
    EXPECT_EQ(NewBlock, 1); // a block would go under it
}

TEST_F(Targeting, ATorchIsHitOnlyWithinAQuarterOfItsCentre)
{
    World[500][100][503] = {ID_TORCH, 0};
    EXPECT_EQ(Aim({500, 100.3f, 500}, 0, 0).z, -1.0f);
    EXPECT_EQ(Aim({500, 100.2f, 500}, 0, 0).z, 503.0f);
}

TEST_F(Targeting, EachFaceGivesItsCodeWhenItsNeighbourIsFree)
{
    World[503][100][503] = {ID_GABBRO, 0};
    struct Case {
        Vec3 eye;
        float yaw, pitch;
        uint8_t code;
    } cases[] = {
        {{503, 96, 503}, 0, 1.5707964f, 1},            // from below
        {{503, 104, 503}, 0, -1.5707964f, 2},          // from above
        {{503, 100, 499}, 0, 0, 3},                    // from -z
        {{499, 100, 503}, 1.5707964f, 0, 4},           // from -x
        {{507, 100, 503}, -1.5707964f, 0, 5},          // from +x
        {{503, 100, 507}, 3.1415927f, 0, 6},           // from +z
        {{506, 100, 506}, -2.3561945f, 0, 6},          // at the +x/+z edge: the later test wins
    };
    for (const Case& c : cases) {
        const Vec3 hit = Aim(c.eye, c.yaw, c.pitch);
        EXPECT_EQ(hit.x, 503.0f);
        EXPECT_EQ(hit.z, 503.0f);
        EXPECT_EQ(NewBlock, c.code) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
    }
    // A solid neighbour on that side leaves no place; a torch there does.
    World[503][100][502] = {ID_COBBLE, 0};
    Aim({503, 100, 499}, 0, 0);
    EXPECT_EQ(SelectedBlock[2], 502.0f); // the cobble in front is hit first
    World[503][100][502] = {ID_AIR, 0};
    World[502][100][503] = {ID_SAND, 0};
    Aim({499.2f, 100, 503}, 1.5707964f, 0);
    EXPECT_EQ(SelectedBlock[0], 502.0f);
}

TEST_F(Targeting, TheTopRowHasNoPlaceAbove)
{
    World[500][199][500] = {ID_GABBRO, 0};
    EXPECT_EQ(Aim({500, 202, 500}, 0, -1.5707964f).y, 199.0f);
    EXPECT_EQ(NewBlock, 0);
}

TEST_F(Targeting, AcrossTheSeamTheSelectionIsUnwrappedAndTheFaceWrapped)
{
    World[998][100][500] = {ID_GABBRO, 0};
    const Vec3 hit = Aim({0.5f, 100, 500}, -1.5707964f, 0);
    EXPECT_EQ(hit.x, -2.0f);
    EXPECT_EQ(NewBlock, 5);
    World[999][100][500] = {ID_COBBLE, 0}; // now the +x neighbour, across the seam, is solid
    Aim({1.5f, 100, 500}, -1.5707964f, 0);
    EXPECT_EQ(SelectedBlock[0], -1.0f); // the cobble at 999 is nearer
    EXPECT_EQ(NewBlock, 5);
}

TEST_F(Targeting, TheEarliestSampleWinsAndTiesStayWithTheFirstDrawn)
{
    World[502][100][500] = {ID_GABBRO, 0};
    World[503][100][500] = {ID_GABBRO, 0};
    PlaceCamera(500, 100, 500);
    SetupRaySamples();
    for (int i = 0; i < NumRectPoints; i++) SetRaySample(i, {600, 100, 500});
    SetRaySample(4, {502.5f, 100, 500}); // on the face the two blocks share
    HitSearch(502, 100, 500, 502, 500);
    HitSearch(503, 100, 500, 503, 500);
    EXPECT_EQ(SelectedBlock[0], 502.0f);
    EXPECT_EQ(UsedIndexRectPoint, 4);

    SetupRaySamples();
    for (int i = 0; i < NumRectPoints; i++) SetRaySample(i, {600, 100, 500});
    SetRaySample(6, {502.2f, 100, 500});
    SetRaySample(2, {503.2f, 100, 500});
    HitSearch(502, 100, 500, 502, 500);
    HitSearch(503, 100, 500, 503, 500);
    EXPECT_EQ(SelectedBlock[0], 503.0f);
    EXPECT_EQ(UsedIndexRectPoint, 2);
}

} // namespace
