#include "game/targeting.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"

namespace {
struct TargetState {
    Vec3 RectPoints[NumRectPoints] = {};
    int32_t UsedIndexRectPoint = NumRectPoints;
};
TargetState targeting;
} // namespace
const Vec3 (&RectPoints)[NumRectPoints] = targeting.RectPoints;
const int32_t& UsedIndexRectPoint = targeting.UsedIndexRectPoint;

void ResetTargetState()
{
    targeting = TargetState{};
    ClearTarget();
    SetNewBlockFace(0);
}

static bool NothingSelected()
{
    return SelectedBlock[0] == -1.0f && SelectedBlock[1] == -1.0f && SelectedBlock[2] == -1.0f;
}

void SetupRaySamples()
{
    SetNewBlockFace(FACE_NONE);
    targeting.UsedIndexRectPoint = NumRectPoints;
    ClearTarget();
    const Vec3 d = ViewDirection();
    // The distance is accumulated in floats, as the sample count depends on it.
    int32_t n = 0;
    for (float t = 0.1f; t <= 7.0f && n < NumRectPoints; t += 0.1f, n++)
        targeting.RectPoints[n] = {xTransCamera + d.x * t, yTransCamera + d.y * t, zTransCamera + d.z * t};
}

// Whether view-ray sample `ir` lies in the box of the block drawn at
// unwrapped (ib, jb, kb) whose cell is (bX, jb, bZ): +-0.5 around its
// centre, +-0.25 for a torch or other non-cube block, bounds included, and
// never for an empty cell.
static bool SampleInBlock(int32_t ib, int32_t jb, int32_t kb, int32_t bX, int32_t bZ, int32_t ir)
{
    const uint8_t v = World[bX][jb][bZ].BlockValue;
    const float h = Blocks[v].NonCube != 0 ? 0.25f : 0.5f;
    const Vec3 p = targeting.RectPoints[ir];
    const float x = static_cast<float>(ib), y = static_cast<float>(jb), z = static_cast<float>(kb);
    return v != ID_AIR && p.x >= x - h && p.x <= x + h && p.y >= y - h && p.y <= y + h && p.z >= z - h &&
           p.z <= z + h;
}

// A sample that misses leaves the target as it was; the first one that hits
// (of those before the last hit's) makes this block the target.
void HitSearch(int32_t ib, int32_t jb, int32_t kb, int32_t bX, int32_t bZ)
{
    if (std::fabs(static_cast<float>(ib) - xTransCamera) > 7.0f ||
        std::fabs(static_cast<float>(jb) - yTransCamera) > 7.0f ||
        std::fabs(static_cast<float>(kb) - zTransCamera) > 7.0f)
        return;
    for (int32_t ir = 0; ir < targeting.UsedIndexRectPoint; ir++)
        if (SampleInBlock(ib, jb, kb, bX, bZ, ir)) {
            SetTarget(static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb));
            targeting.UsedIndexRectPoint = ir;
            return;
        }
}

// A new block may go into an empty cell or replace a non-cube block.
static bool Free(int x, int y, int z)
{
    const uint8_t v = World[FoldIndex(x)][y][FoldIndex(z)].BlockValue;
    return v == ID_AIR || IsBlockNonCube(v);
}

int32_t FindNewBlock()
{
    SetNewBlockFace(FACE_NONE);
    if (NothingSelected()) return 0;
    // The selection is where the block was drawn, which near the seam lies
    // one world width outside 0..999: the ray is compared with that place,
    // and the neighbouring cells are read wrapped.
    const int ux = static_cast<int>(SelectedBlock[0]), uz = static_cast<int>(SelectedBlock[2]);
    const int sx = FoldIndex(ux), sy = static_cast<int>(SelectedBlock[1]), sz = FoldIndex(uz);
    if (sy < 0 || sy >= WorldSizeY) return 0;
    const double h = IsBlockNonCube(World[sx][sy][sz].BlockValue) ? 0.25 : 0.5;
    // The last sample before the ray entered the block (the eye itself when
    // the first sample is already inside), in double precision.
    const Vec3 d = ViewDirection();
    const double t = targeting.UsedIndexRectPoint * 0.1;
    const double px = xTransCamera + d.x * t, py = yTransCamera + d.y * t, pz = zTransCamera + d.z * t;
    if (px >= ux + h && Free(sx + 1, sy, sz)) SetNewBlockFace(FACE_POS_X);
    if (px <= ux - h && Free(sx - 1, sy, sz)) SetNewBlockFace(FACE_NEG_X);
    if (py >= sy + h && sy + 1 <= WorldSizeY - 1 && Free(sx, sy + 1, sz)) SetNewBlockFace(FACE_ABOVE);
    if (py <= sy - h && sy - 1 >= 0 && Free(sx, sy - 1, sz)) SetNewBlockFace(FACE_BELOW);
    if (pz >= uz + h && Free(sx, sy, sz + 1)) SetNewBlockFace(FACE_POS_Z);
    if (pz <= uz - h && Free(sx, sy, sz - 1)) SetNewBlockFace(FACE_NEG_Z);
    return 0;
}

// The blocks the world pass draws within reach of the ray, in the order it
// draws them: the others as the view box is visited, then glass from the
// farthest to the nearest (of two at one distance, the later visited first).
// Only cells that hold a sample can be hit, so only those are looked at.
namespace {
constexpr int32_t Reach = 8; // every cell within 7 of the eye lies within 8 of its truncated cell
constexpr int32_t Side = 2 * Reach + 1;
uint8_t Touched[Side][Side][Side]; // cells around the eye's cell that hold a sample
struct NearGlass {
    int32_t i, j, k;
    float distance;
};
NearGlass Glass[Side * Side * Side];
int32_t NumGlass = 0;

// The cells whose box (+-0.5, bounds included) may hold each sample: the
// hit search itself decides, so one cell too many on an edge does no harm.
void MarkTouchedCells()
{
    std::fill(&Touched[0][0][0], &Touched[0][0][0] + Side * Side * Side, 0);
    const int32_t eyeX = IntX, eyeY = IntY, eyeZ = IntZ; // kept in registers across the stores below
    for (const Vec3& p : targeting.RectPoints) {
        const int32_t x0 = static_cast<int32_t>(std::floor(p.x - 0.5f)), y0 = static_cast<int32_t>(std::floor(p.y - 0.5f)),
                      z0 = static_cast<int32_t>(std::floor(p.z - 0.5f));
        for (int32_t x = x0; x <= x0 + 2; x++)
            for (int32_t y = y0; y <= y0 + 2; y++)
                for (int32_t z = z0; z <= z0 + 2; z++) {
                    const int32_t a = x - eyeX + Reach, b = y - eyeY + Reach, c = z - eyeZ + Reach;
                    if (a >= 0 && a < Side && b >= 0 && b < Side && c >= 0 && c < Side) Touched[a][b][c] = 1;
                }
    }
}

void TestNearGlass()
{
    std::stable_sort(Glass, Glass + NumGlass,
                     [](const NearGlass& a, const NearGlass& b) { return a.distance < b.distance; });
    for (int32_t g = NumGlass - 1; g >= 0; g--)
        HitSearch(Glass[g].i, Glass[g].j, Glass[g].k, FoldIndex(Glass[g].i), FoldIndex(Glass[g].k));
}
} // namespace

void FindTarget()
{
    SetupRaySamples();
    MarkTouchedCells();
    NumGlass = 0;
    const int32_t eyeX = IntX, eyeY = IntY, eyeZ = IntZ;
    for (int32_t a = 0; a < Side; a++)
        for (int32_t b = 0; b < Side; b++)
            for (int32_t c = 0; c < Side; c++) {
                const int32_t i = eyeX - Reach + a, j = eyeY - Reach + b, k = eyeZ - Reach + c;
                if (Touched[a][b][c] == 0 || !IsCellShown(i, j, k)) continue;
                if (DrawnBlended(World[FoldIndex(i)][j][FoldIndex(k)].BlockValue))
                    Glass[NumGlass++] = {i, j, k, DistanceFromEye(i, j, k)};
                else
                    HitSearch(i, j, k, FoldIndex(i), FoldIndex(k));
            }
    TestNearGlass();
    FindNewBlock();
}

void SetRaySample(int index, Vec3 point) { targeting.RectPoints[index] = point; }
