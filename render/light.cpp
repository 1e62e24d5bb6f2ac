#include "render/light.h"

#include <array>
#include <cmath>
#include <cstring>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"

namespace {
struct LightVolume {
    uint8_t Luminance[LightBoxSide][WorldSizeY][LightBoxSide] = {};
    _TORCHBLOCK TorchBlock[MaxTorchBlock] = {};
    int32_t NumTorchBlock = 0;
    int32_t lRAM = 20;
};
LightVolume volume;
} // namespace
const uint8_t (&Luminance)[LightBoxSide][WorldSizeY][LightBoxSide] = volume.Luminance;
const _TORCHBLOCK (&TorchBlock)[MaxTorchBlock] = volume.TorchBlock;
const int32_t& NumTorchBlock = volume.NumTorchBlock;
const int32_t& lRAM = volume.lRAM;

// Light never falls below this once a column has gone dark.
constexpr uint8_t DarkFloor = 50;
// The daylight scan runs over a whole row of columns at once, in chunks of
// this many; the widest row (121) is padded to MaxColumns with rock.
constexpr int Lanes = 16;
constexpr int MaxColumns = 128;
// How many layers ahead of the scan the grid rows are fetched.
constexpr int PrefetchAhead = 6;

// How a cell's block shades the daylight scan, from its row of the block
// table: what it takes from the light falling through, whether the cell is
// lit, and whether it glows (its light comes after the scan).
struct Shade {
    uint8_t loss;
    uint8_t always;   // LIGHT_HELD_ALWAYS
    uint8_t whileDay; // LIGHT_HELD_WHILE_DAY
    uint8_t glows;
    constexpr bool operator==(const Shade& o) const
    {
        return loss == o.loss && always == o.always && whileDay == o.whileDay && glows == o.glows;
    }
    constexpr bool operator!=(const Shade& o) const { return !(*this == o); }
};

constexpr Shade ShadeOf(const BlockRow& r)
{
    return {r.LightLoss, r.LightHeld == LIGHT_HELD_ALWAYS, r.LightHeld == LIGHT_HELD_WHILE_DAY,
            r.Glow != GLOW_NONE};
}

// Most values shade as an unassigned row does, as rock; the scan compares a
// cell against the few that do not, each comparison a few vector operations
// over 16 cells (a 256-entry table read cell by cell was five times slower:
// there is no byte gather). A block that lets light through or glows costs
// one more comparison.
constexpr Shade SolidShade = ShadeOf(BlockRow{});

struct ShadeException {
    uint8_t value;
    Shade shade;
};

constexpr int CountShadeExceptions()
{
    int n = 0;
    for (int v = 0; v < 256; v++) n += ShadeOf(Blocks[v]) != SolidShade;
    return n;
}
constexpr int ShadeExceptions = CountShadeExceptions();

constexpr std::array<ShadeException, ShadeExceptions> ListShadeExceptions()
{
    std::array<ShadeException, ShadeExceptions> list{};
    int n = 0;
    for (int v = 0; v < 256; v++)
        if (ShadeOf(Blocks[v]) != SolidShade) list[n++] = {static_cast<uint8_t>(v), ShadeOf(Blocks[v])};
    return list;
}
constexpr std::array<ShadeException, ShadeExceptions> Unlike = ListShadeExceptions();

// A value that shades as rock, to pad a row of columns with.
constexpr uint8_t FirstSolidValue()
{
    for (int v = 0; v < 256; v++)
        if (ShadeOf(Blocks[v]) == SolidShade) return static_cast<uint8_t>(v);
    return 0;
}
constexpr uint8_t SolidValue = FirstSolidValue();
static_assert(ShadeOf(Blocks[SolidValue]) == SolidShade, "some value shades as rock");
static_assert(SolidShade.loss > 0 && !SolidShade.always && !SolidShade.whileDay && !SolidShade.glows,
              "rock dims the daylight, is not lit and does not glow");

// Whether a value glows, by value: for the torch list and the hand.
constexpr std::array<bool, 256> ListGlows()
{
    std::array<bool, 256> glows{};
    for (int v = 0; v < 256; v++) glows[v] = Blocks[v].Glow != GLOW_NONE;
    return glows;
}
constexpr std::array<bool, 256> Glows = ListGlows();
// The light volume draws one glow, the torch's.
static_assert(blocktable::Every([](const BlockRow& r) { return r.Glow == GLOW_NONE || r.Glow == GLOW_TORCH; }),
              "a block glows in a way the light volume does not know");

int32_t LightHalfWidth(uint8_t ram) { return ViewHalfSide(ram < 4 ? ram : 4); }

// A torch's light at a distance given by its three axis components.
static float TorchLight(float dx, float dy, float dz)
{
    const float h = sqrtf(dy * dy + dx * dx);
    const float d = sqrtf(h * h + dz * dz);
    return (8.48f - d) * 11.792454f + 30.0f;
}

// The light a torch gives each cell of its 9 x 9 x 9 cube, truncated. Every
// value is positive, so "brighter replaces" is the larger of the two.
static const uint8_t (*TorchGlow())[9][9]
{
    static uint8_t glow[9][9][9];
    static bool built = false;
    if (!built) {
        for (int i = 0; i < 9; i++)
            for (int j = 0; j < 9; j++)
                for (int k = 0; k < 9; k++)
                    glow[i][j][k] = static_cast<uint8_t>(static_cast<int32_t>(
                        TorchLight(static_cast<float>(i - 4), static_cast<float>(j - 4), static_cast<float>(k - 4))));
        built = true;
    }
    return glow;
}

// One layer of daylight across a row of columns: `run` holds each column's
// running daylight (at or below the floor once the column is dark), `out`
// the row of the light box, written only when `Write`. A column goes dark
// when its running value reaches the floor; from then on open cells get
// the floor and nothing dims it further. Fixed-size chunks let the
// compiler do each chunk in a few vector operations. Returns whether the
// row holds a torch.
template <bool Write>
static bool ShadeRow(const _WORLD* cells, uint8_t* run, uint8_t* out, int chunks)
{
    uint8_t torch = 0;
    for (int c = 0; c < chunks; c++) {
        const _WORLD* cell = cells + c * Lanes;
        uint8_t* m = run + c * Lanes;
        uint8_t* o = out + c * Lanes;
        // Branch-free on purpose: each comparison is a 0/1 flag that picks
        // its row's numbers over rock's, and at most one of them is set.
        for (int j = 0; j < Lanes; j++) {
            const uint8_t v = cell[j].BlockValue;
            const uint8_t lum = m[j];
            const uint8_t lightLeft = lum > DarkFloor;
            uint8_t loss = SolidShade.loss, always = SolidShade.always, whileDay = SolidShade.whileDay, glows = 0;
#pragma GCC unroll 64
            for (int e = 0; e < ShadeExceptions; e++) {
                const uint8_t is = v == Unlike[e].value;
                loss = static_cast<uint8_t>(loss - is * static_cast<uint8_t>(SolidShade.loss - Unlike[e].shade.loss));
                always |= static_cast<uint8_t>(is & Unlike[e].shade.always);
                whileDay |= static_cast<uint8_t>(is & Unlike[e].shade.whileDay);
                glows |= static_cast<uint8_t>(is & Unlike[e].shade.glows);
            }
            const uint8_t after = static_cast<uint8_t>(lum - loss * lightLeft);
            m[j] = after;
            torch |= glows;
            if (Write) {
                const uint8_t lit = always | (whileDay & lightLeft);
                const uint8_t value = after > DarkFloor ? after : DarkFloor;
                const uint8_t mask = static_cast<uint8_t>(-lit);
                o[j] = static_cast<uint8_t>((value & mask) | (o[j] & ~mask));
            }
        }
    }
    return torch != 0;
}

// Torch list of one x slab in the order of the column-by-column scan, for
// the slab where the list fills up: the torches kept are then the ones
// that scan meets first.
static void CollectTorchesByColumn(int i, int fx, int z0, int yLow)
{
    const int n = 2 * volume.lRAM + 1;
    for (int k = 0; k < n; k++) {
        const int fz = FoldIndex(z0 + k);
        for (int y = WorldSizeY - 1; y >= yLow && volume.NumTorchBlock < MaxTorchBlock; y--)
            if (Glows[World[fx][y][fz].BlockValue])
                volume.TorchBlock[volume.NumTorchBlock++] = _TORCHBLOCK{static_cast<int16_t>(i), static_cast<int16_t>(y),
                                                          static_cast<int16_t>(k - volume.lRAM)};
    }
}

// Daylight down every column of the box, layer by layer from the top, all
// columns of one x at a time so that the grid is read along its rows.
static void CastDaylight(int X, int Y, int Z)
{
    const int n = 2 * volume.lRAM + 1;
    const int chunks = (n + Lanes - 1) / Lanes;
    const uint8_t start = static_cast<uint8_t>(static_cast<int32_t>(TimeLuminance * 150));
    const int yLow = Y - volume.lRAM > 0 ? Y - volume.lRAM : 0;
    const int yWrite = Y + volume.lRAM;

    // The row of columns may wrap past z = 999: copy it in one or two pieces.
    const int z0 = Z - volume.lRAM;
    const int firstStart = FoldIndex(z0);
    const int firstLength = n < WorldSizeZ - firstStart ? n : WorldSizeZ - firstStart;
    const int secondLength = n - firstLength;

    alignas(16) _WORLD cells[MaxColumns];
    alignas(16) uint8_t run[MaxColumns];
    for (_WORLD& cell : cells) cell = _WORLD{SolidValue, 0}; // the padding past n is never lit
    bool full = false;

    for (int i = -volume.lRAM; i <= volume.lRAM; i++) {
        const int fx = FoldIndex(X + i);
        memset(run, start, sizeof run);
        const int32_t slabStart = volume.NumTorchBlock;
        bool overflow = false;
        for (int y = WorldSizeY - 1; y >= yLow; y--) {
            const _WORLD* row = World[fx][y];
            // Rows lie 2000 bytes apart, too far for the hardware to guess:
            // ask for the row a few layers down while this one is shaded.
            if (y - PrefetchAhead >= yLow) {
                const char* ahead = reinterpret_cast<const char*>(World[fx][y - PrefetchAhead] + firstStart);
                for (int byte = 0; byte < 2 * n + 64; byte += 64) __builtin_prefetch(ahead + byte);
            }
            memcpy(cells, row + firstStart, sizeof(_WORLD) * firstLength);
            if (secondLength > 0) memcpy(cells + firstLength, row, sizeof(_WORLD) * secondLength);
            const bool torch = y <= yWrite ? ShadeRow<true>(cells, run, volume.Luminance[i + volume.lRAM][y], chunks)
                                           : ShadeRow<false>(cells, run, nullptr, chunks);
            if (!torch || full) continue;
            for (int j = 0; j < n; j++) {
                if (!Glows[cells[j].BlockValue]) continue;
                if (volume.NumTorchBlock == MaxTorchBlock) {
                    overflow = true;
                    break;
                }
                volume.TorchBlock[volume.NumTorchBlock++] = _TORCHBLOCK{static_cast<int16_t>(i), static_cast<int16_t>(y),
                                                          static_cast<int16_t>(j - volume.lRAM)};
            }
        }
        if (overflow) {
            volume.NumTorchBlock = slabStart;
            CollectTorchesByColumn(i, fx, z0, yLow);
            full = true;
        }
    }
}

// Each listed torch brightens the cells of its 9 x 9 x 9 cube inside the box.
static void LightTorchesOneByOne()
{
    const uint8_t (*glow)[9][9] = TorchGlow();
    for (int32_t t = 0; t < volume.NumTorchBlock; t++) {
        const int ti = volume.TorchBlock[t].x, ty = volume.TorchBlock[t].y, tk = volume.TorchBlock[t].z;
        const int x0 = ti - 4 > -volume.lRAM ? ti - 4 : -volume.lRAM, x1 = ti + 4 < volume.lRAM ? ti + 4 : volume.lRAM;
        const int y0 = ty - 4 > 0 ? ty - 4 : 0, y1 = ty + 4 < WorldSizeY - 1 ? ty + 4 : WorldSizeY - 1;
        const int z0 = tk - 4 > -volume.lRAM ? tk - 4 : -volume.lRAM, z1 = tk + 4 < volume.lRAM ? tk + 4 : volume.lRAM;
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++) {
                uint8_t* row = volume.Luminance[x + volume.lRAM][y] + volume.lRAM;
                const uint8_t* g = glow[x - ti + 4][y - ty + 4];
                for (int z = z0; z <= z1; z++)
                    if (g[z - tk + 4] > row[z]) row[z] = g[z - tk + 4];
            }
    }
}

// --- Many torches: light from the nearest one --------------------------------
// A cell's torch light is the largest of its torches' values. The table of
// values depends only on the squared distance and never grows with it, so
// that largest value is the one of the nearest torch within the cube, and
// the nearest squared distance separates into three passes of 9 along x,
// y and z: a few byte operations per cell instead of 729 per torch.

// Squared distance standing for "no torch within reach"; plus the 16 a pass
// adds it still fits a byte.
constexpr uint8_t Far = 100;
// Rows along z are padded with this many Far cells on each side.
constexpr int Pad = 4;
constexpr int MaxRow = LightBoxSide + 2 * Pad;
constexpr uint8_t Squares[9] = {16, 9, 4, 1, 0, 1, 4, 9, 16};

// Torch light by squared distance (0 beyond the cube), and whether the
// glow table really is a function of it that never grows.
struct GlowBySquare {
    uint8_t light[256];
    bool holds;
};

static const GlowBySquare& TorchGlowBySquare()
{
    static GlowBySquare table{};
    static bool built = false;
    if (!built) {
        const uint8_t (*glow)[9][9] = TorchGlow();
        bool seen[256] = {};
        table.holds = true;
        for (int i = 0; i < 9; i++)
            for (int j = 0; j < 9; j++)
                for (int k = 0; k < 9; k++) {
                    const int s = Squares[i] + Squares[j] + Squares[k];
                    if (seen[s] && table.light[s] != glow[i][j][k]) table.holds = false;
                    table.light[s] = glow[i][j][k];
                    seen[s] = true;
                }
        int last = 255;
        for (int s = 0; s < 256; s++) {
            if (!seen[s]) continue;
            if (table.light[s] > last) table.holds = false;
            last = table.light[s];
        }
        built = true;
    }
    return table;
}

// Cells of the box that torch light can reach, as offsets like the torch list.
struct Reach {
    int x0, x1, y0, y1, z0, z1;
    int64_t Cells() const
    {
        return static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
    }
};

static Reach TorchReach()
{
    Reach r{volume.lRAM, -volume.lRAM, WorldSizeY - 1, 0, volume.lRAM, -volume.lRAM};
    for (int32_t t = 0; t < volume.NumTorchBlock; t++) {
        const _TORCHBLOCK& b = volume.TorchBlock[t];
        r.x0 = b.x < r.x0 ? b.x : r.x0, r.x1 = b.x > r.x1 ? b.x : r.x1;
        r.y0 = b.y < r.y0 ? b.y : r.y0, r.y1 = b.y > r.y1 ? b.y : r.y1;
        r.z0 = b.z < r.z0 ? b.z : r.z0, r.z1 = b.z > r.z1 ? b.z : r.z1;
    }
    r.x0 = r.x0 - 4 > -volume.lRAM ? r.x0 - 4 : -volume.lRAM, r.x1 = r.x1 + 4 < volume.lRAM ? r.x1 + 4 : volume.lRAM;
    r.y0 = r.y0 - 4 > 0 ? r.y0 - 4 : 0, r.y1 = r.y1 + 4 < WorldSizeY - 1 ? r.y1 + 4 : WorldSizeY - 1;
    r.z0 = r.z0 - 4 > -volume.lRAM ? r.z0 - 4 : -volume.lRAM, r.z1 = r.z1 + 4 < volume.lRAM ? r.z1 + 4 : volume.lRAM;
    return r;
}

// out = the smaller of out and in + square, cell by cell: the step all three
// passes share, kept apart so that it is done 16 or more cells at a time.
static void TakeNearer(const uint8_t* __restrict in, uint8_t square, uint8_t* __restrict out, int n)
{
    for (int z = 0; z < n; z++) {
        const uint8_t v = static_cast<uint8_t>(in[z] + square);
        out[z] = v < out[z] ? v : out[z];
    }
}

// Two grids of squared distances over the reach, [x][y][Pad + z], rows
// MaxRow apart whatever the reach's width.
static uint8_t NearA[LightBoxSide][WorldSizeY][MaxRow];
static uint8_t NearB[LightBoxSide][WorldSizeY][MaxRow];

static void LightTorchesByNearest(const Reach& r)
{
    const int nx = r.x1 - r.x0 + 1, ny = r.y1 - r.y0 + 1, nz = r.z1 - r.z0 + 1;
    for (int x = 0; x < nx; x++)
        for (int y = 0; y < ny; y++) memset(NearA[x][y], Far, static_cast<size_t>(nz + 2 * Pad));
    for (int32_t t = 0; t < volume.NumTorchBlock; t++)
        NearA[volume.TorchBlock[t].x - r.x0][volume.TorchBlock[t].y - r.y0][volume.TorchBlock[t].z - r.z0 + Pad] = 0;

    // Along z, inside each row thanks to the padding.
    for (int x = 0; x < nx; x++)
        for (int y = 0; y < ny; y++) {
            const uint8_t* in = NearA[x][y];
            uint8_t* out = NearB[x][y] + Pad;
            memcpy(out, in + Pad, static_cast<size_t>(nz));
            for (int c = 0; c < 9; c++)
                if (c != 4) TakeNearer(in + c, Squares[c], out, nz);
        }
    // Along y, whole rows at a time; layers past the reach hold no torch.
    for (int x = 0; x < nx; x++)
        for (int y = 0; y < ny; y++) {
            uint8_t* out = NearA[x][y] + Pad;
            memcpy(out, NearB[x][y] + Pad, static_cast<size_t>(nz));
            for (int b = 0; b < 9; b++) {
                const int from = y + b - 4;
                if (b == 4 || from < 0 || from >= ny) continue;
                TakeNearer(NearB[x][from] + Pad, Squares[b], out, nz);
            }
        }
    // Along x, then the light of that nearest torch where it is brighter.
    const uint8_t* light = TorchGlowBySquare().light;
    alignas(16) uint8_t nearest[MaxRow];
    for (int x = 0; x < nx; x++)
        for (int y = 0; y < ny; y++) {
            memcpy(nearest, NearA[x][y] + Pad, static_cast<size_t>(nz));
            for (int a = 0; a < 9; a++) {
                const int from = x + a - 4;
                if (a == 4 || from < 0 || from >= nx) continue;
                TakeNearer(NearA[from][y] + Pad, Squares[a], nearest, nz);
            }
            uint8_t* row = volume.Luminance[x + r.x0 + volume.lRAM][y + r.y0] + r.z0 + volume.lRAM;
            for (int z = 0; z < nz; z++)
                if (light[nearest[z]] > row[z]) row[z] = light[nearest[z]];
        }
}

// One torch at a time costs 729 cells each; the grid costs a few byte
// operations per cell of the torches' reach, whatever their number.
static void LightTorches()
{
    if (volume.NumTorchBlock == 0) return;
    const Reach r = TorchReach();
    if (TorchGlowBySquare().holds && static_cast<int64_t>(volume.NumTorchBlock) * 729 > 4 * r.Cells())
        LightTorchesByNearest(r);
    else
        LightTorchesOneByOne();
}

// A torch in the hand lights the cells within 5 of the camera's column and
// layer, by the distance from the eye itself.
static void LightHeldTorch(int X, int Y, int Z)
{
    for (int i = -5; i <= 5; i++) {
        if (i < -volume.lRAM || i > volume.lRAM) continue;
        for (int y = Y - 5; y <= Y + 5; y++) {
            if (y < 0 || y > WorldSizeY - 1) continue;
            for (int k = -5; k <= 5; k++) {
                if (k < -volume.lRAM || k > volume.lRAM) continue;
                const float v = TorchLight(static_cast<float>(X + i) - xTransCamera,
                                           static_cast<float>(y) - yTransCamera,
                                           static_cast<float>(Z + k) - zTransCamera);
                uint8_t& cell = volume.Luminance[i + volume.lRAM][y][k + volume.lRAM];
                if (v > cell) cell = static_cast<uint8_t>(static_cast<int32_t>(v));
            }
        }
    }
}

void CreateLight()
{
    const int X = static_cast<int>(xTransCamera);
    const int Y = static_cast<int>(yTransCamera);
    const int Z = static_cast<int>(zTransCamera);
    volume.lRAM = LightHalfWidth(RAM);
    volume.NumTorchBlock = 0;
    if (Y - volume.lRAM <= WorldSizeY - 1) CastDaylight(FoldAnyIndex(X), Y, FoldAnyIndex(Z));
    LightTorches();
    if (Glows[Cells[SelectedCell].BlockValue]) LightHeldTorch(X, Y, Z);
}

void SetLuminance(int x, int y, int z, uint8_t value) { volume.Luminance[x][y][z] = value; }
void FillLuminance(uint8_t value) { memset(volume.Luminance, value, sizeof volume.Luminance); }
void CopyIntoLuminance(const uint8_t* bytes) { memcpy(volume.Luminance, bytes, sizeof volume.Luminance); }
