/*
 * Paints the 16 × 16 procedural block textures, the ore overlays and the crack stages. Texture
 * picks a painter by name. Each painter takes colours from named ramps in the ArtBook and runs a
 * per-pixel function through Paint16, mixing fractal noise, per-pixel random values and cell noise
 * with fixed seeds. Shading goes through Tone, which snaps a 0..1 darkness to seven levels of a
 * four-stop ramp, and patterns are lit from the top left. OreOverlay returns transparent specks
 * with a dark rim, and Crack returns dark crack lines on white that grow with the stage.
 */
#include "terrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "noise.h"

namespace img {

namespace {

// Side of every texture, in pixels.
constexpr int N = 16;

// Pixel centre in 0..1: U(0) = 0.03125 and U(15) = 0.96875. U(-1) is used for neighbour lookups
// and falls just below 0.
float U(int x) { return (static_cast<float>(x) + 0.5f) / N; }

// Shade 0 (lightest stop) .. 1 (darkest), snapped to the four stops and the
// midpoints between them: few distinct tones keep the pixel-art look crisp.
Rgba Tone(const std::array<Rgba, 4>& ramp, float t)
{
    // t = 0.42 gives lround(2.52) = 3, an odd level, so the result is the midpoint of stops 1 and
    // 2. Below 1/12 the result is stop 0, and from 11/12 up it is stop 3.
    int level = std::clamp(static_cast<int>(std::lround(t * 6.0f)), 0, 6);
    if (level % 2 == 0) return ramp[level / 2];
    return Mix(ramp[level / 2], ramp[level / 2 + 1], 0.5f);
}

// Calls f once per pixel, row by row, and stores what it returns.
template <class F>
Image Paint16(F f)
{
    Image im(N, N);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) im.at(x, y) = f(x, y);
    return im;
}

// seed, seed + 1 and seed + 2 drive the broad noise, the fine grain and the spots. GrassSide uses
// the same seed 11 as the dirt texture, so a grass side's soil matches the dirt block pixel for
// pixel.
Image Dirt(const ArtBook& b, uint32_t seed)
{
    const auto& r = RampOf(b, "dirt");
    const auto& pebble = RampOf(b, "gravel");
    return Paint16([&](int x, int y) {
        float n = Fbm(U(x), U(y), 4, 2, seed);
        float fine = Rand01(x, y, seed + 1);
        float spot = Rand01(x, y, seed + 2);
        // Spots above 0.965 become pebbles from the gravel ramp, and spots below 0.03 the darkest
        // dirt; both bypass Tone.
        if (spot > 0.965f) return pebble[1];
        if (spot < 0.03f) return r[3];
        return Tone(r, 0.42f + (n - 0.5f) * 0.9f + (fine - 0.5f) * 0.55f);
    });
}

// Unlike Dirt it has no spots. Texture and GrassSide both use seed 21, so a side's fringe repeats
// the top's own first rows.
Image GrassTop(const ArtBook& b, uint32_t seed)
{
    const auto& r = RampOf(b, "grass");
    return Paint16([&](int x, int y) {
        float n = Fbm(U(x), U(y), 4, 2, seed);
        float fine = Rand01(x, y, seed + 1);
        return Tone(r, 0.4f + (n - 0.5f) * 0.7f + (fine - 0.5f) * 0.75f);
    });
}

// Depth of the grass fringe per column of a grass side, 3..6 pixels with the
// odd longer blade hanging down.
int FringeDepth(int x, uint32_t seed)
{
    // 3 or 4 pixels, plus 2 where the second hash is a multiple of 5, giving 3..6.
    int d = 3 + static_cast<int>(Hash(x, 0, seed) % 2);
    if (Hash(x, 1, seed) % 5 == 0) d += 2;
    return d;
}

Image GrassSide(const ArtBook& b)
{
    Image dirt = Dirt(b, 11), grass = GrassTop(b, 21);
    const auto& g = RampOf(b, "grass");
    const auto& d = RampOf(b, "dirt");
    Image im = dirt;
    for (int x = 0; x < N; x++) {
        // Seed 5 is fixed, so every grass side has the same fringe outline.
        int depth = FringeDepth(x, 5);
        for (int y = 0; y < depth; y++) im.at(x, y) = grass.at(x, y);
        // The fringe rows are copied from the grass top, and then the last of them is overwritten
        // with the darkest grass stop.
        im.at(x, depth - 1) = g[3];  // blade tips in shade
        // Half the columns get a dark dirt pixel right under the fringe. depth is at most 6, so
        // that row always lies inside the tile.
        if (Rand01(x, depth, 6) < 0.5f) im.at(x, depth) = d[3];
    }
    return im;
}

Image Sand(const ArtBook& b)
{
    const auto& r = RampOf(b, "sand");
    return Paint16([&](int x, int y) {
        float n = Fbm(U(x), U(y), 4, 2, 31);
        float fine = Rand01(x, y, 32);
        // Dark grains appear where the third random value passes 0.95. The base of 0.3 keeps sand
        // lighter than dirt, which uses 0.42.
        if (Rand01(x, y, 33) > 0.95f) return r[3];
        return Tone(r, 0.3f + (n - 0.5f) * 0.55f + (fine - 0.5f) * 0.45f);
    });
}

Image Gabbro(const ArtBook& b)
{
    const auto& r = RampOf(b, "gabbro");
    return Paint16([&](int x, int y) {
        float n = Fbm(U(x), U(y), 4, 3, 41);
        float fine = Rand01(x, y, 42);
        float spot = Rand01(x, y, 43);
        // Spots above 0.93 use the lightest stop lifted by 10, and those below 0.07 the darkest
        // stop. The weight of 1.0 on the broad noise is the largest in this file, giving the
        // strongest mottling.
        if (spot > 0.93f) return Shift(r[0], 10);  // pale feldspar grains
        if (spot < 0.07f) return r[3];
        return Tone(r, 0.45f + (n - 0.5f) * 1.0f + (fine - 0.5f) * 0.4f);
    });
}

// Stones separated by dark joints, lit from the top left: the look of cobble
// and gravel, at different stone sizes.
Image Stones(const std::array<Rgba, 4>& ramp, const std::array<Rgba, 4>& other, int cells, float joint, uint32_t seed,
             float spread)
{
    return Paint16([&](int x, int y) {
        // Worley gives the nearest cell's id and the distances f1 and f2 to the nearest and
        // second-nearest centres. Where the two are nearly equal the pixel lies on a border and is
        // drawn as a joint.
        Cell c = Worley(U(x), U(y), cells, seed);
        // Cells whose id % 5 is 4 take the other ramp, which for gravel means dirt-coloured stones
        // among grey ones; cobble passes the stone ramp twice. Joints always use the first ramp.
        const auto& r = c.id % 5 == 4 ? other : ramp;
        if (c.f2 - c.f1 < joint) return ramp[3];
        // A different cell up-left puts this pixel on the stone's lit edge, 0.3 lighter. A
        // different cell down-right puts it on the shaded edge, 0.3 darker. The up-left test comes
        // first, so a pixel on both edges is lit.
        uint32_t upLeft = Worley(U(x - 1), U(y - 1), cells, seed).id;
        uint32_t downRight = Worley(U(x + 1), U(y + 1), cells, seed).id;
        // A stone's tone steps with id % 5 across spread. For cobble (0.45), id % 5 == 2 gives 0.2
        // + 0.225 = 0.425, which Tone turns into the midpoint of stops 1 and 2.
        float base = 0.2f + spread * static_cast<float>(c.id % 5) / 4.0f;
        float fine = (Rand01(x, y, seed + 3) - 0.5f) * 0.35f;
        if (upLeft != c.id) return Tone(r, base - 0.3f + fine * 0.5f);
        if (downRight != c.id) return Tone(r, base + 0.3f + fine * 0.5f);
        return Tone(r, base + fine);
    });
}

Image Leaves(const ArtBook& b)
{
    const auto& r = RampOf(b, "leaves");
    return Paint16([&](int x, int y) {
        Cell c = Worley(U(x), U(y), 6, 61);
        float fine = Rand01(x, y, 62);
        // Pixels whose f1 exceeds 0.62 are dark gaps between leaf clusters. Clusters take one of
        // three tones from id % 3 and are lightened on their top-left edge.
        if (c.f1 > 0.62f) return r[3];
        uint32_t upLeft = Worley(U(x - 1), U(y - 1), 6, 61).id;
        float t = 0.25f + static_cast<float>(c.id % 3) * 0.15f + (fine - 0.5f) * 0.5f;
        if (upLeft != c.id) t -= 0.3f;
        return Tone(r, t);
    });
}

Image LogEnd(const ArtBook& b)
{
    const auto& r = RampOf(b, "logend");
    const auto& bark = RampOf(b, "bark");
    return Paint16([&](int x, int y) {
        // The one-pixel border is bark with random shading.
        if (x == 0 || y == 0 || x == N - 1 || y == N - 1)
            return Tone(bark, 0.35f + Rand01(x, y, 71) * 0.5f);
        float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
        // Distance from the centre (7.5, 7.5), wobbled by noise so the rings are not perfect
        // circles, with a new ring every 1.6 pixels. Pixel (12, 7) is about 4.53 out, ring 2
        // before the wobble, drawn in stop 1.
        float d = std::sqrt(dx * dx + dy * dy) + (Fbm(U(x), U(y), 4, 1, 72) - 0.5f) * 1.2f;
        int ring = static_cast<int>(d / 1.6f);
        if (ring == 0) return r[1];
        return ring % 2 ? r[2] : r[1];
    });
}

// Noise stretched along one axis: fibres of bark and planks.
float Streak(int x, int y, int cellsAcross, int cellsAlong, uint32_t seed, bool vertical)
{
    // With vertical false, y runs across the fibres and x along them. Planks uses 16 cells across
    // its 16 rows and only 3 along each row, so the grain stretches along the boards.
    float a = vertical ? U(x) : U(y), l = vertical ? U(y) : U(x);
    float v = ValueNoise(a * cellsAcross, l * cellsAlong, cellsAcross, seed);
    return v;
}

Image Bark(const ArtBook& b)
{
    const auto& r = RampOf(b, "bark");
    return Paint16([&](int x, int y) {
        // Ridges four pixels wide, their fissures wandering sideways a little.
        int wobble = static_cast<int>(ValueNoise(0.5f, U(y) * 4, 4, 81) * 2.99f);
        int col = (x + wobble) % 4;
        float fine = (Rand01(x, y, 82) - 0.5f) * 0.3f;
        // Column 0 of every four is the fissure: the darkest stop, or stop 2 in the 4 × 3 pixel
        // blocks whose random value is below 0.2.
        if (col == 0) return Rand01(x / 4, y / 3, 83) < 0.2f ? r[2] : r[3];
        // Ridge profile for columns 1..3. Tone makes 0.55, 0.15 and 0.35 into the stop 1–2
        // midpoint, the stop 0–1 midpoint and stop 1, so the middle column is the highlight.
        static const float ridge[4] = {0, 0.55f, 0.15f, 0.35f};
        return Tone(r, ridge[col] + fine);
    });
}

Image Planks(const std::array<Rgba, 4>& r)
{
    return Paint16([&](int x, int y) {
        // Boards are four rows tall, and the fourth row is the dark seam between boards. Each
        // board has one butt joint at a column picked by hashing its index.
        int board = y / 4, row = y % 4;
        if (row == 3) return r[3];
        int joint = static_cast<int>(Hash(board, 0, 91) % 16);
        if (x == joint) return r[3];
        // Per-board tint is 0.15, 0.25 or 0.35. Row 0 is then lightened and row 2 darkened to
        // round each board.
        float tint = 0.15f + static_cast<float>(Hash(board, 1, 91) % 3) * 0.1f;
        float grain = Streak(x, y, 16, 3, 92, false) - 0.5f;
        float t = tint + grain * 0.45f + (Rand01(x, y, 93) - 0.5f) * 0.15f;
        if (row == 0) t -= 0.12f;
        if (row == 2) t += 0.1f;
        return Tone(r, t);
    });
}

Image Cactus(const ArtBook& b)
{
    const auto& r = RampOf(b, "cactus");
    const Rgba spine = Hex("f3ecb8");
    return Paint16([&](int x, int y) {
        if (x == 0 || x == N - 1) return r[3];
        // stripe = (x + 1) % 5 makes x = 4, 9 and 14 dark grooves and x = 1, 6 and 11 light
        // ridges. On a ridge, pixels where Hash % 6 is 0 carry a pale spine. Columns 0 and 15 form
        // the dark outline.
        int stripe = (x + 1) % 5;
        float fine = (Rand01(x, y, 101) - 0.5f) * 0.35f;
        if (stripe == 0) return Tone(r, 0.85f + fine * 0.3f);
        if (stripe == 2 && Hash(x, y, 102) % 6 == 0) return spine;
        return Tone(r, (stripe == 2 ? 0.2f : 0.45f) + fine);
    });
}

// Running bond of 8 x 4 bricks (one joint row and column each).
Image Bricks(const std::array<Rgba, 4>& r, Rgba mortar, bool metal, uint32_t seed)
{
    return Paint16([&](int x, int y) {
        // Bricks are 8 × 4, with the joint in row 3 and column 7, and odd courses shift by 4. x =
        // 5 in course 1 gives col = 9 % 8 = 1 and brick 9 / 8 + 2 = 3.
        int course = y / 4, row = y % 4;
        int shift = (course % 2) * 4;
        int col = (x + shift) % 8;
        if (row == 3 || col == 7) return mortar;
        int brick = (x + shift) / 8 + course * 2;
        // Shade comes from brick % 4 and the course in steps of 0.08, so bricks four apart in a
        // course share a shade.
        float base = 0.3f + static_cast<float>(Hash(brick % 4, course, seed) % 3) * 0.08f;
        float fine = (Rand01(x, y, seed + 1) - 0.5f) * (metal ? 0.12f : 0.3f);
        // Metal bricks get less grain, a stronger lit top-left edge, and one lightest-stop glint
        // at row 0, column 1. Stone bricks are rougher and have no glint.
        if (row == 0 || col == 0) base -= metal ? 0.3f : 0.2f;
        if (row == 2 || col == 6) base += 0.22f;
        if (metal && row == 0 && col == 1) return r[0];
        return Tone(r, base + fine);
    });
}

Image Glass(const ArtBook& b)
{
    const auto& r = RampOf(b, "glass");
    return Paint16([&](int x, int y) {
        // The outline is the darkest stop and the inner ring is stop 2. Two diagonal glints use
        // the lightest stop: a two-pixel streak at x - y = 4 or 5 on rows 3..8, and a one-pixel
        // streak at x - y = -4 on rows 9..12.
        bool edge = x == 0 || y == 0 || x == N - 1 || y == N - 1;
        if (edge) return r[3];
        if (x == 1 || y == 1 || x == N - 2 || y == N - 2) return r[2];
        int d = x - y;
        if ((d == 4 || d == 5) && y > 2 && y < 9) return r[0];
        if (d == -4 && y > 8 && y < 13) return r[0];
        return r[1];
    });
}

// A dressed stone face with a bevelled edge: the body of the furnace.
Image SmoothStone(const ArtBook& b)
{
    const auto& r = RampOf(b, "stone");
    return Paint16([&](int x, int y) {
        // Bevel: right and bottom edges dark, top and left light. The dark test runs first, so the
        // corners (15, 0) and (0, 15) are dark.
        if (x == N - 1 || y == N - 1) return r[3];
        if (x == 0 || y == 0) return r[0];
        float n = Fbm(U(x), U(y), 4, 2, 111);
        return Tone(r, 0.35f + (n - 0.5f) * 0.5f + (Rand01(x, y, 112) - 0.5f) * 0.3f);
    });
}

// Forged iron, dark: the anvil's body.
Image DarkIron(const ArtBook& b)
{
    const auto& r = RampOf(b, "anvil");
    return Paint16([&](int x, int y) {
        float n = Fbm(U(x), U(y), 2, 2, 121);
        // Centred at 0.55, darker than smooth stone's 0.35, with weaker per-pixel grain.
        return Tone(r, 0.55f + (n - 0.5f) * 0.45f + (Rand01(x, y, 122) - 0.5f) * 0.15f);
    });
}

// The torch's stick is 2 units wide and 10 high, so the whole picture is
// squeezed into it: a burning head on top, the wood below, shaded across.
Image TorchSide(const ArtBook& b)
{
    const auto& fire = RampOf(b, "fire");
    const Rgba wood[3] = {ColourOf(b, 'w'), ColourOf(b, 'x'), ColourOf(b, 'y')};
    return Paint16([&](int x, int y) {
        // Three bands across, x 0..4, 5..10 and 11..15, shade the stick from left to right once it
        // is squeezed to two units.
        int across = x < 5 ? 0 : (x < 11 ? 1 : 2);
        // Rows 0..4 are the burning head, lighter at the top and in the left band. Row 4 is the
        // darkest fire stop, row 5 a char line, and rows 6..15 the wood.
        if (y < 2) return fire[across == 0 ? 0 : 1];
        if (y < 4) return fire[1 + (across > 0)];
        if (y == 4) return fire[3];
        if (y == 5) return Hex("3a2416");
        Rgba c = wood[across];
        // The wood's jitter is shared by each run of four pixels in a row, so it reads as short
        // streaks.
        return Shift(c, (Rand01(x / 4, y, 131) - 0.5f) * 14);
    });
}

Image TorchTop(const ArtBook& b)
{
    const auto& fire = RampOf(b, "fire");
    return Paint16([&](int x, int y) {
        float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Concentric disks around (7.5, 7.5): radii under 3, 5.5 and 7.5 take stops 0, 1 and 2,
        // and the corners beyond take stop 3.
        if (d < 3.0f) return fire[0];
        if (d < 5.5f) return fire[1];
        if (d < 7.5f) return fire[2];
        return fire[3];
    });
}

}  // namespace

Image Texture(const ArtBook& b, const std::string& name)
{
    if (name == "dirt") return Dirt(b, 11);
    if (name == "grass_top") return GrassTop(b, 21);
    if (name == "grass_side") return GrassSide(b);
    if (name == "sand") return Sand(b);
    if (name == "gabbro") return Gabbro(b);
    if (name == "cobble") return Stones(RampOf(b, "stone"), RampOf(b, "stone"), 3, 0.09f, 51, 0.45f);
    if (name == "gravel") return Stones(RampOf(b, "gravel"), RampOf(b, "dirt"), 6, 0.05f, 56, 0.6f);
    if (name == "leaves") return Leaves(b);
    if (name == "log_end") return LogEnd(b);
    if (name == "bark") return Bark(b);
    if (name == "planks") return Planks(RampOf(b, "wood"));
    if (name == "chest_planks") return Planks(RampOf(b, "chestwood"));
    if (name == "cactus") return Cactus(b);
    if (name == "glass") return Glass(b);
    if (name == "smooth_stone") return SmoothStone(b);
    if (name == "dark_iron") return DarkIron(b);
    if (name == "torch_side") return TorchSide(b);
    if (name == "torch_top") return TorchTop(b);
    // This test must come before the bricks_ prefix test, or stone bricks would be painted as
    // metal with a mixed mortar.
    if (name == "bricks_stone") {
        const auto& r = RampOf(b, "stone");
        return Bricks(r, Scale(r[3], 0.8f), false, 141);
    }
    // rfind(..., 0) == 0 is a prefix test. The rest of the name, after the seven characters of
    // "bricks_", names the ramp, so bricks_foo reads ramp foo.
    if (name.rfind("bricks_", 0) == 0) {
        const auto& r = RampOf(b, std::string_view(name).substr(7));
        return Bricks(r, Mix(r[3], Hex("2b2119"), 0.45f), true, 142);
    }
    // Any other name throws, and main reports the message and exits with status 1.
    throw std::runtime_error("no texture '" + name + "'");
}

Image OreOverlay(const ArtBook& b, const std::string& ore)
{
    const auto& r = RampOf(b, ore);
    uint32_t seed = 0;
    // The seed is built from the ore's name in base 131 over its bytes, so each ore gets its own
    // speck layout and a given ore always gets the same one.
    for (char c : ore) seed = seed * 131u + static_cast<uint8_t>(c);

    // Speck shapes, as offsets from their top-left pixel.
    struct Shape {
        int n;
        int dx[6], dy[6];
    };
    static const Shape shapes[] = {
        {6, {1, 2, 0, 1, 2, 1}, {0, 0, 1, 1, 1, 2}},  // lump
        {5, {1, 0, 1, 2, 1}, {0, 1, 1, 1, 2}},        // cross
        {5, {0, 1, 1, 2, 2}, {0, 0, 1, 1, 2}},        // vein
        {4, {0, 1, 0, 1}, {0, 0, 1, 1}},              // block
        {5, {0, 1, 0, 1, 2}, {0, 0, 1, 1, 1}},        // block with a tail
    };

    std::vector<uint8_t> mask(N * N, 0);  // 0 empty, else 1 + shade index
    std::vector<std::pair<int, int>> placed;
    // Up to 400 tries to place six specks. A try is rejected when it lies within 4 pixels on both
    // axes of a speck already placed, so fewer than six can result.
    for (int attempt = 0; attempt < 400 && placed.size() < 6; attempt++) {
        // Top-left corners fall in 1..12, and shapes reach at most 2 pixels right and down. Specks
        // therefore stay within 1..14, leaving room for their rim inside the tile.
        int x = 1 + static_cast<int>(Hash(attempt, 0, seed) % 12);
        int y = 1 + static_cast<int>(Hash(attempt, 1, seed) % 12);
        bool crowded = false;
        for (auto [px, py] : placed)
            if (std::abs(px - x) < 5 && std::abs(py - y) < 5) crowded = true;
        if (crowded) continue;
        placed.push_back({x, y});
        const Shape& s = shapes[Hash(attempt, 2, seed) % 5];
        for (int i = 0; i < s.n; i++) {
            int sx = x + s.dx[i], sy = y + s.dy[i];
            // Lit from the top left: first pixel bright, the lower right dark.
            int shade = i == 0 ? 0 : (s.dx[i] + s.dy[i] >= 3 ? 2 : 1);
            // The mask stores shade + 1 so that 0 means empty. Placed specks are at least 5 apart
            // on one axis and at most 3 wide, so they never overlap.
            mask[sy * N + sx] = static_cast<uint8_t>(1 + shade);
        }
    }

    // Transparent everywhere except the specks and their rim.
    Image im(N, N, {0, 0, 0, 0}, true);
    Rgba rim = Scale(r[3], 0.5f);
    // The rim is half the darkest stop and partly transparent (alpha 190).
    rim.a = 190;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            uint8_t m = mask[y * N + x];
            if (m) {
                // m - 1 indexes stops 0..2; stop 3 appears only through the rim.
                im.at(x, y) = r[m - 1];
                continue;
            }
            // A dark rim makes the speck read on light soil and dark rock alike.
            bool nextToSpeck = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < N && ny < N && mask[ny * N + nx]) nextToSpeck = true;
            }
            if (nextToSpeck) im.at(x, y) = rim;
        }
    return im;
}

namespace {

// Cracks radiate from a point near the centre: a few main branches, each a
// jagged line walked one pixel at a time, and side branches that start later.
// Stage s shows every branch up to its share of length for that stage, so a
// crack only ever grows.
struct Branch {
    // Pixels in the order the crack grows along them.
    std::vector<std::pair<int, int>> pixels;
    // The first stage at which the branch appears.
    int firstStage;
};

std::vector<Branch> CrackBranches()
{
    // Directions 0..7 run clockwise from +x with y pointing down: 1 is down-right, 6 straight up,
    // 7 up-right.
    static const int dirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int dirY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    auto walk = [&](int x, int y, int dir, int length, uint32_t seed) {
        std::vector<std::pair<int, int>> px;
        int heading = dir;
        for (int i = 0; i < length; i++) {
            uint32_t h = Hash(i, 0, seed);
            // Wander at most one step off the branch's own direction.
            if (h % 3 == 0) heading = (dir + ((h >> 4) % 2 ? 1 : 7)) % 8;
            else heading = dir;
            x += dirX[heading], y += dirY[heading];
            // Stops at the tile edge, so a branch can hold fewer pixels than its length.
            if (x < 0 || y < 0 || x >= N || y >= N) break;
            px.push_back({x, y});
        }
        return px;
    };
    std::vector<Branch> branches;
    constexpr int Mains = 5;
    // Five main branches from (7, 8): up-right, down-right, down-left, up-left, and a short one
    // straight up.
    const int mainDirs[Mains] = {7, 1, 3, 5, 6}, mainLen[Mains] = {8, 9, 8, 9, 5};
    for (int i = 0; i < Mains; i++) {
        Branch b{walk(7, 8, mainDirs[i], mainLen[i], 160 + i), 0};
        // The start pixel goes first, so every main branch holds at least one pixel and begins at
        // the shared centre.
        b.pixels.insert(b.pixels.begin(), {7, 8});
        branches.push_back(b);
    }
    // Side branches leave the main ones part way along, two stages apart.
    for (int i = 0; i < 4; i++) {
        const auto& from = branches[i].pixels;
        // Side branches leave the first four mains at their fourth or fifth pixel, or at the last
        // pixel when a main is shorter. The size is at least 1, so size - 1 never wraps.
        size_t at = std::min<size_t>(from.size() - 1, 3 + i % 2);
        // Each side branch turns one direction off its parent's. Even ones appear at stage 2 and
        // odd ones at stage 4.
        int dir = (mainDirs[i] + (i % 2 ? 1 : 7)) % 8;
        branches.push_back({walk(from[at].first, from[at].second, dir, 5, 170 + i), 2 + (i % 2) * 2});
    }
    return branches;
}

}  // namespace

Image Crack(int stage)
{
    // The branches are built once and shared by every stage.
    static const std::vector<Branch> branches = CrackBranches();
    stage = std::clamp(stage, 0, 7);
    Image im(N, N, {255, 255, 255, 255});
    std::vector<std::pair<int, int>> shown;
    for (const Branch& b : branches) {
        if (stage < b.firstStage) continue;
        int span = 8 - b.firstStage, grown = stage - b.firstStage + 1;
        // A branch visible for span stages shows ceil(size × grown / span) pixels, so it is
        // complete at stage 7. A 10-pixel main shows 2, 3, … 10 pixels, and a 5-pixel side branch
        // from stage 2 shows 1, then 2.
        size_t n = (b.pixels.size() * grown + span - 1) / span;
        // Main branches show at least their start and first step from stage 0.
        if (b.firstStage == 0) n = std::max<size_t>(n, 2);
        for (size_t i = 0; i < std::min(n, b.pixels.size()); i++) shown.push_back(b.pixels[i]);
    }
    // A pale shade under each crack gives it depth without blurring it.
    for (auto [x, y] : shown)
        if (y + 1 < N) im.at(x, y + 1) = {200, 200, 200, 255};
    // Dark pixels go on after every pale shade, so one branch's shade never covers another
    // branch's crack.
    for (auto [x, y] : shown) im.at(x, y) = {44, 44, 44, 255};
    return im;
}

}  // namespace img
