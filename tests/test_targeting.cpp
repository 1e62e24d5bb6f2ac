// Targeting on a generated world, before the frame is drawn: over many
// views (across the seam, in caves, among torches and glass, straight up and
// down, and on the grid lines where two blocks share a sample) the target
// and the face for a new block are the ones the world pass found when it
// searched while drawing. Those were recorded, one view a line, in
// tests/data/targeting_views.txt: eye x y z, yaw, pitch, distance, then the
// selected block x y z, the face code and the first sample inside it.
//
// What here goes through the C library's float functions, whose last bit
// differs between libraries (glibc 2.41 rounds atan2f and asinf correctly,
// 2.36 does not): the test's aimed views (atan2f, asinf), so the recording
// keeps the look of every view and the test reads it back exactly; and the
// game's own view direction (sinf, cosf), from which the target is found.
// A library whose sinf or cosf differed would move a target on a grid line:
// that is the game's behaviour changing, which this test is there to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "game/targeting.h"
#include "render/visit.h"
#include "tests/worldgen_fixture.h"

namespace {

// A small generator of our own, so the views are the same on any machine.
struct Stream {
    uint64_t s;
    uint32_t Next()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s >> 33);
    }
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
    float Unit() { return static_cast<float>(Next() % 1000000u) / 1000000.0f; }
};

struct View {
    Vec3 eye;
    float yaw, pitch;
    uint8_t ram;
    bool aimed; // the look made by AimAt, from the C library's atan2f and asinf
};

struct Target {
    float x, y, z;
    int32_t newBlock, sample;
    bool operator==(const Target& o) const
    {
        return x == o.x && y == o.y && z == o.z && newBlock == o.newBlock && sample == o.sample;
    }
};

Target Current() { return {SelectedBlock[0], SelectedBlock[1], SelectedBlock[2], NewBlock, UsedIndexRectPoint}; }

int32_t TopOf(int32_t x, int32_t z)
{
    for (int32_t y = WorldSizeY - 1; y > 0; y--)
        if (World[x][y][z].BlockValue != ID_AIR) return y;
    return 0;
}

// An empty cell under the surface of the column, when it has one.
bool CaveCell(Stream& r, int32_t x, int32_t z, int32_t& y)
{
    const int32_t top = TopOf(x, z);
    std::vector<int32_t> empty;
    for (int32_t j = 1; j < top; j++)
        if (World[x][j][z].BlockValue == ID_AIR) empty.push_back(j);
    if (empty.empty()) return false;
    y = empty[r.Below(static_cast<int32_t>(empty.size()))];
    return true;
}

// Torches and glass put into empty cells around the eye; returns where
// (unwrapped, relative to the eye's cell).
std::vector<std::array<int32_t, 3>> Furnish(Stream& r, Vec3 eye)
{
    std::vector<std::array<int32_t, 3>> placed;
    for (int n = 0; n < 12; n++) {
        const int32_t dx = r.Below(11) - 5, dy = r.Below(11) - 5, dz = r.Below(11) - 5;
        const int32_t x = FoldIndex(static_cast<int32_t>(eye.x) + dx), y = static_cast<int32_t>(eye.y) + dy;
        const int32_t z = FoldIndex(static_cast<int32_t>(eye.z) + dz);
        if (y < 0 || y >= WorldSizeY || World[x][y][z].BlockValue != ID_AIR) continue;
        World[x][y][z] = r.Below(2) == 0 ? _WORLD{ID_TORCH, static_cast<uint8_t>(r.Below(5))} : _WORLD{ID_GLASS, 0};
        placed.push_back({dx, dy, dz});
    }
    return placed;
}

// The view angles whose ray passes through `to` from `from`: the ray's
// horizontal factor is 1.002 - |sin pitch|, not the cosine.
void AimAt(Vec3 from, Vec3 to, float& yaw, float& pitch)
{
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const float t = dy / std::sqrt(dx * dx + dz * dz + 1e-12f);
    yaw = std::atan2(dx, dz);
    pitch = std::asin(1.002f * t / (1.0f + std::fabs(t)));
}

View MakeView(Stream& r, int index)
{
    const float HalfPi = 1.5707964f, Pi = 3.1415927f;
    View v{};
    v.ram = static_cast<uint8_t>(index % 9 == 0 ? r.Below(5) : 0);
    v.yaw = (r.Unit() * 2 - 1) * Pi;
    v.pitch = (r.Unit() * 2 - 1) * HalfPi;
    int32_t x = r.Below(WorldSizeX), z = r.Below(WorldSizeZ), y = 0;
    switch (index % 6) {
    case 0: // in the open, a few cells above the ground
        v.eye = {x + r.Unit(), TopOf(x, z) + 1.0f + 3 * r.Unit(), z + r.Unit()};
        break;
    case 1: // astride the seam on x, z or both
        x = r.Below(2) == 0 ? r.Below(3) : WorldSizeX - 1 - r.Below(3);
        if (r.Below(2) == 0) z = r.Below(2) == 0 ? r.Below(3) : WorldSizeZ - 1 - r.Below(3);
        v.eye = {x + r.Unit(), TopOf(x, z) + 1.0f + 2 * r.Unit(), z + r.Unit()};
        break;
    case 2: // in a cave
        while (!CaveCell(r, x, z, y)) x = r.Below(WorldSizeX), z = r.Below(WorldSizeZ);
        v.eye = {x + r.Unit() - 0.5f, y + r.Unit() - 0.5f, z + r.Unit() - 0.5f};
        break;
    case 3: // straight up or down, in the open or underground
        v.pitch = r.Below(2) == 0 ? HalfPi : -HalfPi;
        if (r.Below(2) == 0 && CaveCell(r, x, z, y)) v.eye = {x + r.Unit(), y + 0.0f, z + r.Unit()};
        else v.eye = {x + r.Unit(), TopOf(x, z) + 1.0f + 3 * r.Unit(), z + r.Unit()};
        break;
    case 4: // among torches and glass
    {
        v.eye = {x + r.Unit(), TopOf(x, z) + 1.0f + 2 * r.Unit(), z + r.Unit()};
        const auto placed = Furnish(r, v.eye);
        if (placed.empty()) break;
        const auto& p = placed[r.Below(static_cast<int32_t>(placed.size()))];
        const Vec3 cell{static_cast<float>(static_cast<int32_t>(v.eye.x) + p[0]),
                        static_cast<float>(static_cast<int32_t>(v.eye.y) + p[1]),
                        static_cast<float>(static_cast<int32_t>(v.eye.z) + p[2])};
        AimAt(v.eye, cell, v.yaw, v.pitch);
        v.aimed = true;
        break;
    }
    default: { // on the grid lines, looking along an axis or a diagonal
        const float yaws[] = {0, HalfPi, -HalfPi, Pi, Pi / 4, -Pi / 4};
        const float pitches[] = {0, 0, Pi / 4, -Pi / 4, HalfPi, -HalfPi};
        v.yaw = yaws[r.Below(6)];
        v.pitch = pitches[r.Below(6)];
        v.eye = {x + 0.5f * r.Below(2), TopOf(x, z) + 1.0f + 0.5f * r.Below(3), z + 0.5f * r.Below(2)};
        if (r.Below(2) == 0) Furnish(r, v.eye);
        if (r.Below(3) == 0) {
            // Two panes at one distance, the ray along the face they share.
            const int32_t y = TopOf(x, z) + 1 + r.Below(2), d = 2 + r.Below(4), x1 = FoldIndex(x + 1);
            const int32_t zd = FoldIndex(z + d);
            if (y < WorldSizeY && World[x][y][zd].BlockValue == ID_AIR && World[x1][y][zd].BlockValue == ID_AIR) {
                World[x][y][zd] = World[x1][y][zd] = {ID_GLASS, 0};
                v.eye = {x + 0.5f, static_cast<float>(y), z + 0.0f};
                v.yaw = 0;
                v.pitch = 0;
            }
        }
        break;
    }
    }
    if (v.eye.x >= WorldSizeX) v.eye.x -= WorldSizeX;
    if (v.eye.z >= WorldSizeZ) v.eye.z -= WorldSizeZ;
    return v;
}

void Place(const View& v)
{
    PlaceCamera(v.eye.x, v.eye.y, v.eye.z);
    TurnCamera(v.yaw, v.pitch);
    SetRenderDistance(v.ram);
    RequestProjection();
}

// The target as the step before the draw finds it.
Target SteppedTarget(const View& v)
{
    Place(v);
    SetupView();
    FindTarget();
    return Current();
}

class GeneratedWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { status_ = GenerateSeed(1700000000); }
    static void TearDownTestSuite() { FreeWorld(); }
    void SetUp() override
    {
        ASSERT_EQ(status_, 0);
        SetMining(0);
    }
    static int32_t status_;
};
int32_t GeneratedWorld::status_ = -1;

TEST_F(GeneratedWorld, TheTargetFoundBeforeDrawingIsTheOneTheWorldPassFound)
{
    FILE* record = std::fopen(QUARROW_SOURCE_DIR "/tests/data/targeting_views.txt", "r");
    ASSERT_NE(record, nullptr);
    Stream r{20240611};
    int selected = 0, seam = 0, torches = 0, glass = 0, straight = 0, codes[7] = {};
    for (int n = 0; n < 900; n++) {
        const View v = MakeView(r, n);
        View seen;
        int ram = 0;
        Target drawn;
        ASSERT_EQ(std::fscanf(record, "%a %a %a %a %a %d %a %a %a %d %d", &seen.eye.x, &seen.eye.y, &seen.eye.z,
                              &seen.yaw, &seen.pitch, &ram, &drawn.x, &drawn.y, &drawn.z, &drawn.newBlock,
                              &drawn.sample),
                  11)
            << "line " << n + 1;
        // The views must be the recorded ones, or the comparison means
        // nothing: the eye and the distance come from the stream and the
        // grid alone, and so does the look but for an aimed view, whose look
        // is taken as recorded.
        ASSERT_TRUE(seen.eye.x == v.eye.x && seen.eye.y == v.eye.y && seen.eye.z == v.eye.z && ram == v.ram &&
                    (v.aimed || (seen.yaw == v.yaw && seen.pitch == v.pitch)))
            << "view " << n << " is not the recorded one";
        const Target stepped = SteppedTarget({v.eye, seen.yaw, seen.pitch, v.ram, v.aimed});
        ASSERT_EQ(drawn, stepped) << "view " << n << " eye " << v.eye.x << "," << v.eye.y << "," << v.eye.z
                                  << " yaw " << seen.yaw << " pitch " << seen.pitch << " distance " << int(v.ram)
                                  << ": drawn " << drawn.x << "," << drawn.y << "," << drawn.z << " face "
                                  << drawn.newBlock << ", stepped " << stepped.x << "," << stepped.y << ","
                                  << stepped.z << " face " << stepped.newBlock;
        if (drawn.x == -1.0f && drawn.y == -1.0f && drawn.z == -1.0f) continue;
        selected++;
        codes[drawn.newBlock]++;
        seam += drawn.x < 0 || drawn.x > 999 || drawn.z < 0 || drawn.z > 999;
        const uint8_t value = CellAt(static_cast<int>(drawn.x), static_cast<int>(drawn.y), static_cast<int>(drawn.z)).BlockValue;
        torches += value == ID_TORCH;
        glass += value == ID_GLASS;
        straight += std::fabs(seen.pitch) == 1.5707964f;
    }
    std::fclose(record);
    // The views must have reached the cases they are for.
    EXPECT_GT(selected, 300);
    EXPECT_GT(seam, 5);
    EXPECT_GT(torches, 5);
    EXPECT_GT(glass, 5);
    EXPECT_GT(straight, 20);
    for (int code = 0; code <= 6; code++) EXPECT_GT(codes[code], 0) << "face code " << code;
    std::printf("selected %d, across the seam %d, torches %d, glass %d, straight up or down %d\n", selected, seam,
                torches, glass, straight);
}

std::vector<std::array<int32_t, 7>> Visited;
void RecordVisit(const VisitedCell& c) { Visited.push_back({c.ib, c.jb, c.kb, c.bX, c.bZ, c.xl, c.zl}); }

TEST_F(GeneratedWorld, TheFastVisitMatchesThePlainCellByCellRule)
{
    // Seen from several places (across the seam, near the top and bottom
    // layers) and several looks, the visit picks the same blocks in the same
    // order as testing each cell of the box alone.
    const _WORLD saved[2] = {World[3][101][998], World[4][101][998]};
    World[3][101][998] = {ID_GLASS, 0};
    World[4][101][998] = {ID_TORCH, 0};
    const Vec3 eyes[] = {{500.5f, 103.9f, 500.5f}, {2.5f, 101.5f, 998.5f}, {998.0f, 60.0f, 1.0f},
                         {250.0f, 125.0f, 750.0f}, {700.0f, 5.0f, 300.0f}};
    // Every distance at one look, and the widest box looking straight up,
    // straight down, steeply and along each axis, where the frustum's
    // planes lie along the rows the visit reads.
    struct Look {
        float yaw, pitch;
        uint8_t ram;
    };
    std::vector<Look> looks;
    for (uint8_t ram = 0; ram <= 4; ram++) looks.push_back({0.7f * ram, -0.3f, ram});
    for (Look look : {Look{0.0f, 1.5707964f, 4}, Look{2.4f, -1.5707964f, 4}, Look{4.0f, 1.2f, 4},
                      Look{5.5f, -1.0f, 4}, Look{0.0f, 0.0f, 4}, Look{1.5707964f, 0.0f, 4},
                      Look{3.1415927f, 0.1f, 4}})
        looks.push_back(look);
    for (const Vec3& eye : eyes)
        for (const Look& look : looks) {
            const uint8_t ram = look.ram;
            Place({eye, look.yaw, look.pitch, ram, false});
            SetupView();
            Visited.clear();
            ForEachVisibleCell(RecordVisit);
            std::vector<std::array<int32_t, 7>> plain;
            for (int32_t i = MinX; i <= MaxX; i++)
                for (int32_t j = std::max(MinY, 0); j <= std::min(MaxY, 199); j++)
                    for (int32_t k = MinZ; k <= MaxZ; k++)
                        if (IsCellShown(i, j, k)) plain.push_back({i, j, k, FoldIndex(i), FoldIndex(k), i - MinX, k - MinZ});
            EXPECT_EQ(Visited, plain) << "eye " << eye.x << "," << eye.y << "," << eye.z << " distance " << int(ram);
            if (look.pitch < 1.0f) { // looking up may find only sky
                EXPECT_FALSE(plain.empty());
            }
        }
    World[3][101][998] = saved[0];
    World[4][101][998] = saved[1];
}

} // namespace
