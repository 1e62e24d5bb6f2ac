#include "render/visit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/catalogue.h"
#include "core/view.h"
#include "core/world.h"

// The visit reads the grid into flags, one column of the view box (plus a
// one-cell rim) at a time, keeping three columns at hand: a cell is exposed
// when it is solid and one of its six neighbours lets light through. Most
// of the box lies outside the frustum, so each row of the box first gets the
// stretch of cells whose centres may pass the frustum test (a cell wider
// than the planes allow, and the cells near the eye), and a column reads
// only the rectangle that holds its own stretches and its neighbours'.
// Every cell of a stretch is then tested exactly: the cells visited, and
// their order, are those of the whole box. Cells outside the grid's layers
// count as empty.
namespace {
constexpr uint8_t SOLID = 1;   // not air
constexpr uint8_t SEE = 2;     // air, torch or glass
constexpr int BoxCells = 136;  // the widest box side (121), its rim, and room to read 8 at a time
uint8_t Columns[3][BoxCells][BoxCells];
int32_t ColumnBase = 0;        // the layer of row 0 of a column

// Cells lo ... hi of a row of the box (k from MinZ); empty when lo > hi.
struct Stretch {
    int32_t lo, hi;
};
// Rows r0 ... r1 of a column (layer ColumnBase + r), cells k0 ... k1.
struct Rect {
    int32_t r0, r1, k0, k1;
    bool Empty() const { return r0 > r1; }
};
Stretch RowStretch[BoxCells][BoxCells]; // [column of the box][row]
Rect ColumnRect[BoxCells];              // the hull of a column's stretches

struct FlagTable {
    uint8_t of[256];
    FlagTable()
    {
        for (int v = 0; v < 256; v++)
            of[v] = static_cast<uint8_t>((v != ID_AIR) | LetsSeeThrough(static_cast<uint8_t>(v)) << 1);
    }
};
const FlagTable Flags;

// The same flags sixteen cells at a time, while the blocks that let the
// eye through are few enough to compare against one by one. GCC and clang
// both know these vectors; Cells holds sixteen whole cells.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Cells __attribute__((vector_size(32)));
struct SeeThroughBlocks {
    Bytes id[4];
    int count = 0;
    SeeThroughBlocks()
    {
        for (int v = 0; v < 256; v++) {
            if (!(Flags.of[v] & SEE)) continue;
            if (count < 4) id[count] = Bytes{} + static_cast<uint8_t>(v);
            count++;
        }
    }
    bool Few() const { return count <= 4; }
};
const SeeThroughBlocks SeeThrough;

void FlagSixteen(const _WORLD* cells, uint8_t* out)
{
    static_assert(sizeof(_WORLD) == 2 && offsetof(_WORLD, BlockValue) == 0 &&
                      __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                  "a cell read as a 16-bit word has its value in the low byte");
    Cells both;
    memcpy(&both, cells, sizeof both);
    const Bytes values = __builtin_convertvector(both, Bytes); // each word narrowed to its low byte
    Bytes see = Bytes{};
    for (int n = 0; n < SeeThrough.count; n++) see |= values == SeeThrough.id[n];
    static_assert(ID_AIR == 0, "the solid flag is a test against zero");
    const Bytes flags = ((values != Bytes{}) & SOLID) | (see & SEE);
    memcpy(out, &flags, sizeof flags);
}

uint64_t Load8(const uint8_t* p)
{
    uint64_t w;
    memcpy(&w, p, sizeof w);
    return w;
}

// The cells of row (i, j) whose centres may lie less than 0.70711 outside
// each plane CubeInFrustumB tests, widened by a cell against rounding; with
// the cells near the eye. A plane nearly along z bounds nothing here.
Stretch RowCandidates(int32_t i, int32_t j, int32_t n)
{
    double lo = 0, hi = n - 1;
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT}) {
        const Plane& p = mFrustum[plane];
        if (std::fabs(p.c) < 0.01f) continue;
        // a i + b j + c (MinZ + k) + d > -0.70711, solved for k.
        const double e = static_cast<double>(p.a) * i + static_cast<double>(p.b) * j +
                         static_cast<double>(p.c) * MinZ + p.d + 0.70711;
        const double bound = -e / p.c;
        if (p.c > 0) lo = std::max(lo, std::floor(bound) - 1);
        else hi = std::min(hi, std::ceil(bound) + 1);
    }
    Stretch s{static_cast<int32_t>(std::min(lo, static_cast<double>(n))),
              static_cast<int32_t>(std::max(hi, -1.0))};
    if (std::abs(i - IntX) <= 3 && std::abs(j - IntY) <= 3) {
        const int32_t nearLo = IntZ - 3 - MinZ, nearHi = IntZ + 3 - MinZ;
        s = s.lo > s.hi ? Stretch{nearLo, nearHi} : Stretch{std::min(s.lo, nearLo), std::max(s.hi, nearHi)};
    }
    return s;
}

// Every row's stretch and every column's hull of them, rows 1 ... rows - 2.
void FindCandidates(int32_t rows, int32_t n)
{
    for (int32_t c = 0; c < n; c++) {
        Rect hull{rows, -1, n, -1};
        for (int32_t r = 1; r <= rows - 2; r++) {
            const Stretch s = RowCandidates(MinX + c, ColumnBase + r, n);
            RowStretch[c][r] = s;
            if (s.lo > s.hi) continue;
            hull = {std::min(hull.r0, r), std::max(hull.r1, r), std::min(hull.k0, s.lo), std::max(hull.k1, s.hi)};
        }
        ColumnRect[c] = hull;
    }
}

// What column c (-1 ... n, the rim included) must read: its own hull and
// its neighbours', a cell wider all round; empty when all three are.
Rect NeededRect(int32_t c, int32_t n)
{
    Rect need{BoxCells, -1, BoxCells, -1};
    for (int32_t d = c - 1; d <= c + 1; d++) {
        if (d < 0 || d >= n || ColumnRect[d].Empty()) continue;
        const Rect& h = ColumnRect[d];
        need = {std::min(need.r0, h.r0 - 1), std::max(need.r1, h.r1 + 1), std::min(need.k0, h.k0 - 1),
                std::max(need.k1, h.k1 + 1)};
    }
    return need;
}

// Flags of column x (unwrapped) for rows need.r0 ... need.r1 and cells
// need.k0 ... need.k1 (-1 ... n, wrapped); cell k is kept at k + 1.
void GatherColumn(uint8_t (*column)[BoxCells], int32_t x, const Rect& need)
{
    if (need.Empty()) return;
    const int32_t wx = FoldIndex(x);
    const int32_t count = need.k1 - need.k0 + 1;
    for (int32_t r = need.r0; r <= need.r1; r++) {
        uint8_t* out = column[r] + need.k0 + 1;
        const int32_t y = ColumnBase + r;
        if (y < 0 || y >= WorldSizeY) {
            memset(out, SEE, static_cast<size_t>(count));
            continue;
        }
        const _WORLD* row = World[wx][y];
        // At most two stretches, split at the seam.
        int32_t k = 0, z = FoldIndex(MinZ + need.k0);
        while (k < count) {
            const int32_t run = std::min(count - k, WorldSizeZ - z);
            int32_t i = 0;
            if (SeeThrough.Few())
                for (; i + 16 <= run; i += 16) FlagSixteen(row + z + i, out + k + i);
            for (; i < run; i++) out[k + i] = Flags.of[row[z + i].BlockValue];
            k += run;
            z = 0;
        }
    }
}

// One exposed cell of the current row: kept when in view or near the eye.
void VisitExposed(int32_t k, VisitedCell& cell, void (*step)(const VisitedCell&), int32_t& visited)
{
    cell.kb = MinZ + k;
    cell.zl = k;
    cell.bZ = cell.kb + WrapCorrection(cell.kb);
    if (!CubeInFrustumB(cell.ib, cell.jb, cell.kb) && !NearEye(cell.ib, cell.jb, cell.kb)) return;
    step(cell);
    visited++;
}

// The exposed cells of one row's stretch, eight at a time: a byte of
// `exposed` is 1 when the cell is solid and any neighbour has the
// see-through bit.
void VisitRow(uint8_t (*prev)[BoxCells], uint8_t (*cur)[BoxCells], uint8_t (*next)[BoxCells], int32_t r,
              Stretch s, VisitedCell& cell, void (*step)(const VisitedCell&), int32_t& visited)
{
    const uint8_t *c = cur[r], *up = cur[r + 1], *down = cur[r - 1], *xp = next[r], *xm = prev[r];
    for (int32_t k0 = s.lo; k0 <= s.hi; k0 += 8) {
        const uint64_t around = Load8(xp + k0 + 1) | Load8(xm + k0 + 1) | Load8(up + k0 + 1) |
                                Load8(down + k0 + 1) | Load8(c + k0) | Load8(c + k0 + 2);
        uint64_t exposed = Load8(c + k0 + 1) & (around >> 1) & 0x0101010101010101ull;
        while (exposed != 0) {
            const int32_t k = k0 + __builtin_ctzll(exposed) / 8;
            exposed &= exposed - 1;
            if (k > s.hi) break;
            VisitExposed(k, cell, step, visited);
        }
    }
}
} // namespace

int32_t ForEachVisibleCell(void (*step)(const VisitedCell&))
{
    const int32_t y0 = std::max(MinY, 0), y1 = std::min(MaxY, WorldSizeY - 1);
    const int32_t n = MaxZ - MinZ + 1;
    int32_t visited = 0;
    if (y0 > y1 || n + 2 > BoxCells) return 0;
    ColumnBase = y0 - 1;
    const int32_t rows = y1 - y0 + 3;
    FindCandidates(rows, n);
    GatherColumn(Columns[0], MinX - 1, NeededRect(-1, n));
    GatherColumn(Columns[1], MinX, NeededRect(0, n));
    VisitedCell cell{};
    for (cell.ib = MinX; cell.ib <= MaxX; cell.ib++) {
        const int32_t i = cell.ib - MinX;
        cell.xl = i;
        uint8_t(*prev)[BoxCells] = Columns[i % 3];
        uint8_t(*cur)[BoxCells] = Columns[(i + 1) % 3];
        uint8_t(*next)[BoxCells] = Columns[(i + 2) % 3];
        GatherColumn(next, cell.ib + 1, NeededRect(i + 1, n));
        cell.bX = cell.ib + WrapCorrection(cell.ib);
        const Rect& hull = ColumnRect[i];
        for (int32_t r = hull.r0; r <= hull.r1; r++) {
            cell.jb = ColumnBase + r;
            const Stretch s = RowStretch[i][r];
            if (s.lo <= s.hi) VisitRow(prev, cur, next, r, s, cell, step, visited);
        }
    }
    return visited;
}
