#include "core/view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/catalogue.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"

Vec3 vEyePt{}, vLookAtPt{}, vUpVec{};
Matrix mView = MatrixIdentity(), mProj = MatrixIdentity();
int32_t BFP = 1;
Plane mFrustum[6];
int32_t IntX = 0, IntY = 0, IntZ = 0;
int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
int32_t ib = 0, jb = 0, kb = 0;
int32_t tX = 0, tZ = 0, bX = 0, bZ = 0;
int32_t xl = 0, zl = 0;

enum { PLANE_LEFT, PLANE_RIGHT, PLANE_TOP, PLANE_BOTTOM, PLANE_NEAR, PLANE_FAR };

Vec3 ViewDirection()
{
    const float c = 1.0f - std::fabs(std::sin(yRotCamera)) + 0.002f;
    return {std::sin(xzRotCamera) * c, std::sin(yRotCamera), std::cos(xzRotCamera) * c};
}


void SetupView()
{
    const Vec3 d = ViewDirection();
    vEyePt = {xTransCamera, yTransCamera, zTransCamera};
    vLookAtPt = {vEyePt.x + d.x, vEyePt.y + d.y, vEyePt.z + d.z};
    vUpVec = {0.0f, 1.0f, 0.0f};
    mView = MatrixLookAtLH(vEyePt, vLookAtPt, vUpVec);
    // Only its side and near planes are used, which the far distance leaves alone.
    // The culling field of view (core/options.h) is a little wider than the drawn one.
    mProj = MatrixPerspectiveFovLH(CullFovNow(), 1.3333334f, 0.1f, static_cast<float>(ViewHalfSide(RAM)));
    if (BFP == 1) BuildFrustumPlane();
    IntX = static_cast<int32_t>(xTransCamera);
    IntY = static_cast<int32_t>(yTransCamera);
    IntZ = static_cast<int32_t>(zTransCamera);
    const int32_t L = ViewHalfSide(RAM);
    MinX = IntX - L, MaxX = IntX + L;
    MinY = IntY - L, MaxY = IntY + L;
    MinZ = IntZ - L, MaxZ = IntZ + L;
}

int32_t BuildFrustumPlane()
{
    const Matrix m = MatrixMultiply(mView, mProj);
    // Column j of the combined matrix, as (M1j, M2j, M3j, M4j).
    auto column = [&m](int j) { return Plane{m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]}; };
    const Plane c1 = column(0), c2 = column(1), c3 = column(2), c4 = column(3);
    auto add = [](Plane a, Plane b) { return Plane{a.a + b.a, a.b + b.b, a.c + b.c, a.d + b.d}; };
    auto sub = [](Plane a, Plane b) { return Plane{a.a - b.a, a.b - b.b, a.c - b.c, a.d - b.d}; };
    mFrustum[PLANE_LEFT] = add(c4, c1);
    mFrustum[PLANE_RIGHT] = sub(c4, c1);
    mFrustum[PLANE_TOP] = sub(c4, c2);
    mFrustum[PLANE_BOTTOM] = add(c4, c2);
    mFrustum[PLANE_NEAR] = c3;
    mFrustum[PLANE_FAR] = sub(c4, c3);
    for (Plane& p : mFrustum) p = PlaneNormalize(p);
    return 0;
}

static float Distance(const Plane& p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

bool CubeInFrustumB(int32_t ib, int32_t jb, int32_t kb)
{
    // A block centre may lie up to half a cube diagonal (in the plane's
    // terms, 0.70711) outside a plane and still show a corner.
    const Vec3 point{static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb)};
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT})
        if (Distance(mFrustum[plane], point) <= -0.70711f) return false;
    return true;
}

bool PointInFrustum(Vec3 point)
{
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT, PLANE_FAR})
        if (Distance(mFrustum[plane], point) <= 0.0f) return false;
    return true;
}

static bool LetsSeeThrough(uint8_t v) { return v == ID_AIR || Blocks[v].SeeThrough != 0; }

bool IsExposed(int32_t x, int32_t y, int32_t z)
{
    if (y == 0 || y == WorldSizeY - 1) return true; // the cell beyond the grid is empty
    return LetsSeeThrough(World[FoldIndex(x + 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[FoldIndex(x - 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[x][y + 1][z].BlockValue) || LetsSeeThrough(World[x][y - 1][z].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z + 1)].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z - 1)].BlockValue);
}

// Blocks just around the eye are drawn even outside the frustum: the
// near plane would otherwise cut the block the player stands in.
static bool NearEye(int32_t i, int32_t j, int32_t k)
{
    return std::abs(i - IntX) <= 3 && std::abs(j - IntY) <= 3 && std::abs(k - IntZ) <= 3;
}

bool IsCellShown(int32_t i, int32_t j, int32_t k)
{
    if (j < std::max(MinY, 0) || j > std::min(MaxY, WorldSizeY - 1)) return false;
    const int32_t x = FoldIndex(i), z = FoldIndex(k);
    if (World[x][j][z].BlockValue == ID_AIR || !IsExposed(x, j, z)) return false;
    return CubeInFrustumB(i, j, k) || NearEye(i, j, k);
}

float DistanceFromEye(int32_t x, int32_t y, int32_t z)
{
    const float dx = xTransCamera - x, dy = yTransCamera - y, dz = zTransCamera - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The visit reads the grid once per frame into flags, one column of the
// view box (plus a one-cell rim) at a time, keeping three columns at hand:
// a cell is exposed when it is solid and one of its six neighbours lets
// light through. Cells outside the grid's layers count as empty.
namespace {
constexpr uint8_t SOLID = 1;   // not air
constexpr uint8_t SEE = 2;     // air, torch or glass
constexpr int BoxCells = 136;  // the widest box side (121), its rim, and room to read 8 at a time
uint8_t Columns[3][BoxCells][BoxCells];
int32_t ColumnBase = 0;        // the layer of row 0 of a column

struct FlagTable {
    uint8_t of[256];
    FlagTable()
    {
        for (int v = 0; v < 256; v++)
            of[v] = static_cast<uint8_t>((v != ID_AIR) | LetsSeeThrough(static_cast<uint8_t>(v)) << 1);
    }
};
const FlagTable Flags;

uint64_t Load8(const uint8_t* p)
{
    uint64_t w;
    memcpy(&w, p, sizeof w);
    return w;
}

// Flags of column x (unwrapped) for layers ColumnBase ... + rows - 1 and
// columns z0 - 1 ... z0 + n, wrapped.
void GatherColumn(uint8_t (*column)[BoxCells], int32_t x, int32_t rows, int32_t z0, int32_t n)
{
    const int32_t wx = FoldIndex(x);
    for (int32_t r = 0; r < rows; r++) {
        uint8_t* out = column[r];
        const int32_t y = ColumnBase + r;
        if (y < 0 || y >= WorldSizeY) {
            for (int32_t k = 0; k < BoxCells; k++) out[k] = SEE;
            continue;
        }
        const _WORLD* row = World[wx][y];
        // At most two stretches, split at the seam.
        int32_t k = 0, z = FoldIndex(z0 - 1);
        while (k < n + 2) {
            const int32_t run = std::min(n + 2 - k, WorldSizeZ - z);
            for (int32_t i = 0; i < run; i++) out[k + i] = Flags.of[row[z + i].BlockValue];
            k += run;
            z = 0;
        }
        for (; k < BoxCells; k++) out[k] = SEE;
    }
}

// One exposed cell of the current row: kept when in view or near the eye.
void VisitExposed(int32_t k, void (*step)(), int32_t& visited)
{
    kb = MinZ + k;
    zl = k;
    tZ = WrapCorrection(kb);
    bZ = kb + tZ;
    if (!CubeInFrustumB(ib, jb, kb) && !NearEye(ib, jb, kb)) return;
    step();
    visited++;
}
} // namespace

int32_t ForEachVisibleCell(void (*step)())
{
    const int32_t y0 = std::max(MinY, 0), y1 = std::min(MaxY, WorldSizeY - 1);
    const int32_t n = MaxZ - MinZ + 1;
    int32_t visited = 0;
    xl = -1;
    tX = tZ = 0;
    if (y0 > y1 || n + 2 > BoxCells) return 0;
    ColumnBase = y0 - 1;
    const int32_t rows = y1 - y0 + 3;
    GatherColumn(Columns[0], MinX - 1, rows, MinZ, n);
    GatherColumn(Columns[1], MinX, rows, MinZ, n);
    for (ib = MinX; ib <= MaxX; ib++) {
        xl++;
        const int32_t i = ib - MinX;
        uint8_t(*prev)[BoxCells] = Columns[i % 3];
        uint8_t(*cur)[BoxCells] = Columns[(i + 1) % 3];
        uint8_t(*next)[BoxCells] = Columns[(i + 2) % 3];
        GatherColumn(next, ib + 1, rows, MinZ, n);
        tX = WrapCorrection(ib);
        bX = ib + tX;
        for (jb = y0; jb <= y1; jb++) {
            const int32_t r = jb - ColumnBase;
            const uint8_t *c = cur[r], *up = cur[r + 1], *down = cur[r - 1], *xp = next[r], *xm = prev[r];
            // Eight cells at a time: a byte of `exposed` is 1 when the
            // cell is solid and any neighbour has the see-through bit.
            for (int32_t k0 = 0; k0 < n; k0 += 8) {
                const uint64_t around = Load8(xp + k0 + 1) | Load8(xm + k0 + 1) | Load8(up + k0 + 1) |
                                        Load8(down + k0 + 1) | Load8(c + k0) | Load8(c + k0 + 2);
                uint64_t exposed = Load8(c + k0 + 1) & (around >> 1) & 0x0101010101010101ull;
                while (exposed != 0) {
                    const int32_t k = k0 + __builtin_ctzll(exposed) / 8;
                    exposed &= exposed - 1;
                    if (k >= n) break;
                    VisitExposed(k, step, visited);
                }
            }
        }
        zl = n - 1;
    }
    return visited;
}
