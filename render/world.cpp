#include "render/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
} // namespace

// One exposed cell of the current row: kept when in view or near the eye.
static void VisitExposed(int32_t k, void (*step)(), int32_t& visited)
{
    kb = MinZ + k;
    zl = k;
    tZ = WrapCorrection(kb);
    bZ = kb + tZ;
    if (!CubeInFrustumB(ib, jb, kb) && !NearEye()) return;
    step();
    visited++;
}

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

static void DrawOrCollect()
{
    const uint8_t v = World[bX][jb][bZ].BlockValue;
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

    ForEachVisibleCell(DrawOrCollect);
    DrawGlass();

    FindNewBlock();
    BoundQuad = 0;
    if (Selected()) CreateSelectedBlock();
    if (IsMining == 1 && Selected()) CreateMining();
    return 0;
}
