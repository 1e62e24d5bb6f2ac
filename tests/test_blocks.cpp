// The block table against the golden record: the catalogue, the mining rows,
// the tools, the faces, icons, and the block rules (collision, light, what
// mining gives) as they were written out by hand, value by value, before the
// table held them. Every value 0..255, every field, every options byte that
// matters. Then what must hold for every row, whatever it holds: each block
// in the world can be mined back, each name has an icon, each texture slot is
// shown by something, each drawing is one the renderer has.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/catalogue.h"
#include "core/recipes.h"
#include "core/state.h"
#include "core/tools.h"
#include "game/mining.h"

namespace {
namespace golden {

struct Name {
    const char* english;
    const char* italian;
};

const Name Names[76] = {
    {nullptr, nullptr},                                // 0 air
    {"Cobble", "Ciottolo"},                            // 1
    {"Dirt", "Terra"},                                 // 2
    {"Gravel", "Ghiaia"},                              // 3
    {"Leaves", "Foglie"},                              // 4
    {"Raw wood", "Legno grezzo"},                      // 5
    {"Sand", "Sabbia"},                                // 6
    {"Gabbro", "Gabbro"},                              // 7
    {nullptr, nullptr},                                // 8
    {nullptr, nullptr},                                // 9
    {"Wooden planks", "Legno lavorato"},               // 10
    {"Scheelite", "Scheelite"},                        // 11
    {"Hematite", "Ematite"},                           // 12
    {"Quartz", "Quarzo"},                              // 13
    {"Argentite", "Argentite"},                        // 14
    {"Gold ore", "Minerale d'oro"},                    // 15
    {"Sperrylite", "Sperrylite"},                      // 16
    {"Sapphire", "Zaffiro"},                           // 17
    {"Ruby", "Rubino"},                                // 18
    {"Emerald", "Smeraldo"},                           // 19
    {"Diamond", "Diamante"},                           // 20
    {"Coal", "Carbone"},                               // 21
    {"Petroleum", "Petrolio"},                         // 22
    {"Stick", "Bastone"},                              // 23
    {"Torch", "Torcia"},                               // 24
    {"Cuprite", "Cuprite"},                            // 25
    {"Furnace", "Fornace"},                            // 26
    {"Workbench", "Tavolo da lavoro"},                 // 27
    {"Tungsten ingot", "Lingotto di tungsteno"},       // 28
    {"Iron ingot", "Lingotto di ferro"},               // 29
    {"Silicon ingot", "Lingotto di silicio"},          // 30
    {"Silver ingot", "Lingotto d'argento"},            // 31
    {"Gold ingot", "Lingotto d'oro"},                  // 32
    {"Platinum ingot", "Lingotto di platino"},         // 33
    {nullptr, nullptr},                                // 34
    {nullptr, nullptr},                                // 35
    {nullptr, nullptr},                                // 36
    {nullptr, nullptr},                                // 37
    {nullptr, nullptr},                                // 38
    {nullptr, nullptr},                                // 39
    {"Copper ingot", "Lingotto di rame"},              // 40
    {"Anvil", "Incudine"},                             // 41
    {"Copper sword", "Spada di rame"},                 // 42
    {"Iron sword", "Spada di ferro"},                  // 43
    {"Steel sword", "Spada d'acciaio"},                // 44
    {"Silver sword", "Spada d'argento"},               // 45
    {"Golden sword", "Spada d'oro"},                   // 46
    {"Platinum sword", "Spada di platino"},            // 47
    {"Wooden sword", "Spada di legno"},                // 48
    {"Copper pickaxe", "Piccone di rame"},             // 49
    {"Iron pickaxe", "Piccone di ferro"},              // 50
    {"Steel pickaxe", "Piccone d'acciaio"},            // 51
    {"Silver pickaxe", "Piccone d'argento"},           // 52
    {"Golden pickaxe", "Piccone d'oro"},               // 53
    {"Platinum pickaxe", "Piccone di platino"},        // 54
    {"Wooden pickaxe", "Piccone di legno"},            // 55
    {"Copper axe", "Ascia di rame"},                   // 56
    {"Iron axe", "Ascia di ferro"},                    // 57
    {"Steel axe", "Ascia d'acciaio"},                  // 58
    {"Silver axe", "Ascia d'argento"},                 // 59
    {"Golden axe", "Ascia d'oro"},                     // 60
    {"Platinum axe", "Ascia di platino"},              // 61
    {"Wooden axe", "Ascia di legno"},                  // 62
    {"Steel ingot", "Lingotto d'acciaio"},             // 63
    {"Cementite", "Cementite"},                        // 64
    {"Copper snippet", "Frammento di rame"},           // 65
    {"Tungsten snippet", "Frammento di tungsteno"},    // 66
    {"Chest", "Baule"},                                // 67
    {nullptr, nullptr},                                // 68 chest facing -x
    {nullptr, nullptr},                                // 69 chest facing +x
    {nullptr, nullptr},                                // 70 chest facing +z
    {"Diamond pickaxe", "Piccone di diamante"},        // 71
    {"Silica", "Silice"},                              // 72
    {"Glass", "Vetro"},                                // 73
    {"Cactus", "Cactus"},                              // 74
    {nullptr, nullptr},                                // 75 bricks: by kind
};

const Name BrickNames[6] = {
    {"Stone bricks", "Mattoni di pietra"},
    {"Copper bricks", "Mattoni di rame"},
    {"Iron bricks", "Mattoni di ferro"},
    {"Silver bricks", "Mattoni d'argento"},
    {"Gold bricks", "Mattoni d'oro"},
    {"Platinum bricks", "Mattoni di platino"},
};

const char* NameOf(uint8_t v, uint8_t o, bool italian)
{
    const Name* n = nullptr;
    if (v == 75) {
        if (o < 6) n = &BrickNames[o];
    } else if (v < 76 && Names[v].english != nullptr) {
        n = &Names[v];
    }
    return n == nullptr ? nullptr : italian ? n->italian : n->english;
}

const uint8_t ItemFlags[62] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 11..23
    0, 1, 0, 0,                            // 24..27
    1, 1, 1, 1, 1, 1,                      // 28..33
    0, 0, 0, 0, 0, 0,                      // 34..39
    1, 0,                                  // 40, 41
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 42..64
    0, 0, 0, 0, 0, 0,                      // 65..70
    1,                                     // 71
    1,                                     // 72 silica
};
uint8_t IsAnItem(uint8_t id)
{
    uint8_t offset = static_cast<uint8_t>(id - 11);
    return offset < 62 ? ItemFlags[offset] : 0;
}
bool IsASword(uint8_t id) { return static_cast<uint8_t>(id - 42) < 7; }
bool IsAPickaxe(uint8_t id) { return static_cast<uint8_t>(id - 49) < 7 || id == 71; }
bool IsAnAxe(uint8_t id) { return static_cast<uint8_t>(id - 56) < 7; }
bool IsBlockTransparent(uint8_t id) { return id == 24 || id == 73; }
bool IsBlockNonCube(uint8_t id) { return id == 24; }

_RESISTANCE Resistance(uint8_t id)
{
    struct Row {
        uint8_t id, toolClass, resistance, level;
    } const rows[] = {
        {1, 1, 9, 1},   {2, 1, 7, 1},   {3, 1, 8, 1},   {4, 3, 5, 1},   {5, 3, 11, 1},  {6, 1, 6, 1},
        {7, 1, 11, 1},  {10, 3, 9, 1},  {11, 1, 17, 2}, {12, 1, 17, 1}, {13, 1, 17, 2}, {14, 1, 18, 2},
        {15, 1, 20, 3}, {16, 1, 22, 6}, {17, 1, 25, 3}, {18, 1, 25, 3}, {19, 1, 24, 3}, {20, 1, 30, 7},
        {21, 1, 15, 1}, {22, 1, 16, 2}, {24, 3, 1, 1},  {25, 1, 16, 1}, {26, 1, 15, 1}, {27, 3, 12, 1},
        {41, 1, 19, 1}, {64, 1, 18, 1}, {67, 3, 14, 1}, {68, 3, 14, 1}, {69, 3, 14, 1}, {70, 3, 14, 1},
        {73, 3, 9, 1},  {74, 3, 8, 1},  {75, 1, 10, 1}, {65, 1, 16, 1}, {66, 1, 17, 1},
    };
    for (const Row& r : rows)
        if (r.id == id) return {r.toolClass, r.resistance, r.level};
    return {0, 0, 0};
}

// The tool settings: value, three further values, speed, level.
struct ToolRow {
    uint8_t id, a, b, c, speed, level;
};
const ToolRow Tools[] = {
    {42, 7, 30, 5, 0, 2},   {43, 10, 34, 6, 0, 3},  {44, 15, 46, 8, 0, 4},  {45, 14, 41, 7, 0, 5},
    {46, 17, 45, 11, 0, 6}, {47, 20, 49, 16, 0, 7}, {48, 5, 21, 2, 0, 1},   {49, 2, 36, 3, 12, 2},
    {50, 4, 41, 4, 15, 3},  {51, 6, 54, 5, 18, 4},  {52, 5, 47, 6, 17, 5},  {53, 7, 53, 7, 21, 6},
    {54, 11, 61, 8, 24, 7}, {55, 1, 27, 1, 11, 1},  {56, 3, 34, 2, 12, 2},  {57, 5, 39, 3, 15, 3},
    {58, 8, 49, 4, 19, 4},  {59, 7, 43, 5, 18, 5},  {60, 9, 48, 7, 23, 6},  {61, 12, 56, 9, 28, 7},
    {62, 2, 29, 1, 9, 1},   {71, 18, 74, 11, 26, 8},
};
ToolRow Tool(uint8_t id)
{
    for (const ToolRow& t : Tools)
        if (t.id == id) return t;
    return {id, 0, 0, 0, 0, 0};
}

struct Faces {
    int bottom, top, sides, overlay;
};
int Base(uint8_t o) { return o == 0 ? 9 : 1; }
Faces TexturesOf(uint8_t v, uint8_t o)
{
    auto same = [](int s) { return Faces{s, s, s, -1}; };
    if (v >= 11 && v <= 22) return {Base(o), Base(o), Base(o), v + 5};
    switch (v) {
    case 1: return same(0);
    case 2: return o == 1 ? Faces{1, 3, 2, -1} : same(1);
    case 3: return same(4);
    case 4: return same(5);
    case 5: return {6, 6, 7, -1};
    case 6: return same(8);
    case 7: return same(9);
    case 10: return same(15);
    case 24: return {102, 102, 101, -1};
    case 25: return {Base(o), Base(o), Base(o), 89};
    case 26: return {47, 47, o == 0 ? 46 : 47, -1};
    case 27: return {49, 48, 49, -1};
    case 41: return {65, 63, 64, -1};
    case 64: return {Base(o), Base(o), Base(o), 88};
    case 67: return {97, 97, 95, -1};
    case 68: case 69: case 70: return {97, 97, 96, -1};
    case 73: return same(100);
    case 74: return same(115);
    case 75: {
        const int bricks[6] = {121, 116, 117, 118, 119, 120};
        return same(o < 6 ? bricks[o] : SLOT_FALLBACK);
    }
    default: return same(SLOT_FALLBACK);
    }
}
// The side toward facing 1..3 after the -z side: the front or the plain face.
int SideTowards(uint8_t v, uint8_t o, uint8_t facing, int sides)
{
    if (v == 26) return o == facing ? 46 : 47;
    if (v >= 67 && v <= 70) return v - 67 == facing ? 95 : 96;
    return sides;
}
bool AlwaysBound(uint8_t v)
{
    return v == 5 || (v >= 11 && v <= 22) || v == 24 || v == 25 || v == 26 || v == 27 || v == 41 || v == 64 ||
           (v >= 67 && v <= 70);
}

const int16_t IconByValue[75] = {
    -1, 0, 1, 4, 5, 7, 8, 9, -1, -1,                    // 0..9
    15, 109, 107, 108, 110, 111, 112, 56, 57, 58,       // 10..19
    59, 60, 61, 28, 29, 106, 46, 49, 50, 51,            // 20..29
    52, 53, 54, 55, -1, -1, -1, -1, -1, -1,             // 30..39
    62, 64, 66, 67, 84, 68, 69, 70, 71, 72,             // 40..49
    73, 85, 74, 75, 76, 77, 78, 79, 86, 80,             // 50..59
    81, 82, 83, 87, 114, 93, 94, 95, -1, -1,            // 60..69
    -1, 98, 99, 100, 115,                               // 70..74
};
const int16_t BrickIcons[6] = {121, 116, 117, 118, 119, 120};
int Icon(uint8_t v, uint8_t o)
{
    if (v < 75) return IconByValue[v];
    if (v == 75 && o < 6) return BrickIcons[o];
    return -1;
}

_WORLD MinedItem(_WORLD cell)
{
    uint8_t value = cell.BlockValue;
    if (value == 7) value = 1;
    if (value >= 68 && value <= 70) value = 67;
    uint8_t options = cell.BlockOptions;
    switch (value) {
    case 2: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 19: case 20: case 21: case 22: case 24: case 25: case 26: case 64:
        options = 0;
        break;
    default: break;
    }
    return {value, options};
}

bool Collides(uint8_t v) { return v != 0 && v != 24; }

// Daylight through a cell: what it takes with light left above the floor,
// and whether the cell is lit (with and without light left).
int LightLoss(uint8_t v)
{
    const int open = v == 0 || v == 24, glass = v == 73, leaves = v == 4, cactus = v == 74;
    return 27 - 27 * open - 24 * glass - 21 * leaves - 18 * cactus;
}
bool Lit(uint8_t v, bool lightLeft)
{
    const bool open = v == 0 || v == 24;
    return open || v == 73 || (v == 74 && lightLeft);
}

} // namespace golden

std::string Text(const char* s) { return s == nullptr ? "(none)" : s; }

TEST(BlockTable, NamesAndClassesMatchTheCatalogue)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        for (int o = 0; o < 256; o++) {
            for (bool italian : {false, true})
                ASSERT_EQ(Text(BlockName(id, static_cast<uint8_t>(o), italian)),
                          Text(golden::NameOf(id, static_cast<uint8_t>(o), italian)))
                    << v << "/" << o;
        }
        EXPECT_EQ(row.Item, golden::IsAnItem(id)) << v;
        EXPECT_EQ(row.Tool == TOOL_CLASS_SWORD, golden::IsASword(id)) << v;
        EXPECT_EQ(row.Tool == TOOL_CLASS_PICKAXE, golden::IsAPickaxe(id)) << v;
        EXPECT_EQ(row.Tool == TOOL_CLASS_AXE, golden::IsAnAxe(id)) << v;
        EXPECT_EQ(row.SeeThrough != 0, golden::IsBlockTransparent(id)) << v;
        EXPECT_EQ(row.NonCube != 0, golden::IsBlockNonCube(id)) << v;
        // The catalogue's own predicates, whatever they are made of.
        EXPECT_EQ(IsAnItem(id), golden::IsAnItem(id)) << v;
        EXPECT_EQ(IsASword(id) != 0, golden::IsASword(id)) << v;
        EXPECT_EQ(IsAPickaxe(id) != 0, golden::IsAPickaxe(id)) << v;
        EXPECT_EQ(IsAnAxe(id) != 0, golden::IsAnAxe(id)) << v;
        EXPECT_EQ(IsBlockTransparent(id) != 0, golden::IsBlockTransparent(id)) << v;
        EXPECT_EQ(IsBlockNonCube(id) != 0, golden::IsBlockNonCube(id)) << v;
    }
}

TEST(BlockTable, MiningRowsMatchAndFillBlockResistance)
{
    SetupBlockResistance();
    for (int v = 0; v < 256; v++) {
        const _RESISTANCE want = golden::Resistance(static_cast<uint8_t>(v));
        for (const _RESISTANCE& got : {Blocks[v].Mining, BlockResistance[v]}) {
            EXPECT_EQ(got.ToolClass, want.ToolClass) << v;
            EXPECT_EQ(got.Resistance, want.Resistance) << v;
            EXPECT_EQ(got.Level, want.Level) << v;
        }
    }
}

TEST(BlockTable, ToolRowsMatchAndFillToolSettings)
{
    SetupToolSettings();
    for (int v = 0; v < 256; v++) {
        const golden::ToolRow want = golden::Tool(static_cast<uint8_t>(v));
        for (const _TOOL& got : {Blocks[v].AsTool, ToolSettings[v]}) {
            EXPECT_EQ(got.Stats[0], want.a) << v;
            EXPECT_EQ(got.Stats[1], want.b) << v;
            EXPECT_EQ(got.Stats[2], want.c) << v;
            EXPECT_EQ(got.Speed, want.speed) << v;
            EXPECT_EQ(got.Level, want.level) << v;
        }
    }
}

TEST(BlockTable, FacesOverlaysAndFrontsMatchTheBlockDrawing)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        // Dirt has a binding rule of its own (grass), outside this set.
        if (id != ID_DIRT) {
            EXPECT_EQ(HasSeveralPictures(id), golden::AlwaysBound(id)) << v;
        }
        for (int o = 0; o < 256; o++) {
            const uint8_t opt = static_cast<uint8_t>(o);
            const golden::Faces want = golden::TexturesOf(id, opt);
            const BlockFaces got = FacesOf(id, opt);
            ASSERT_EQ(got.Bottom, want.bottom) << v << "/" << o;
            ASSERT_EQ(got.Top, want.top) << v << "/" << o;
            ASSERT_EQ(got.Sides, want.sides) << v << "/" << o;
            ASSERT_EQ(got.Overlay, want.overlay) << v << "/" << o;
            for (uint8_t facing : {FACING_POS_X, FACING_NEG_X, FACING_POS_Z})
                ASSERT_EQ(SideSlot(id, opt, facing), golden::SideTowards(id, opt, facing, want.sides))
                    << v << "/" << o << " facing " << int(facing);
        }
    }
}

TEST(BlockTable, IconsMatchTheHud)
{
    for (int v = 0; v < 256; v++)
        for (int o = 0; o < 256; o++)
            ASSERT_EQ(IconOf(static_cast<uint8_t>(v), static_cast<uint8_t>(o)),
                      golden::Icon(static_cast<uint8_t>(v), static_cast<uint8_t>(o)))
                << v << "/" << o;
}

TEST(BlockTable, CollisionLightAndTheMinedItemMatchTheRules)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        EXPECT_EQ(row.Collides != 0, golden::Collides(id)) << v;
        EXPECT_EQ(row.LightLoss, golden::LightLoss(id)) << v;
        EXPECT_EQ(row.LightHeld == LIGHT_HELD_ALWAYS || row.LightHeld == LIGHT_HELD_WHILE_DAY, golden::Lit(id, true))
            << v;
        EXPECT_EQ(row.LightHeld == LIGHT_HELD_ALWAYS, golden::Lit(id, false)) << v;
        for (int o = 0; o < 256; o++) {
            const _WORLD cell = {id, static_cast<uint8_t>(o)};
            const _WORLD want = golden::MinedItem(cell);
            const _WORLD got = MinedItem(cell);
            ASSERT_EQ(got.BlockValue, want.BlockValue) << v << "/" << o;
            ASSERT_EQ(got.BlockOptions, want.BlockOptions) << v << "/" << o;
            const uint8_t item = row.MinedAs != 0 ? row.MinedAs : id;
            ASSERT_EQ(item, want.BlockValue) << v;
            ASSERT_EQ(row.ClearsOptions != 0 ? 0 : o, want.BlockOptions) << v << "/" << o;
        }
    }
}

TEST(BlockTable, GetStringFromIdWritesTheTableNamesInTheCurrentLanguage)
{
    const uint8_t saved = Lang;
    char text[100];
    for (int lang : {1, 2}) {
        SetLanguage(static_cast<uint8_t>(lang));
        for (int v = 0; v < 256; v++)
            for (int o = 0; o < 8; o++) {
                GetStringFromID(_WORLD{static_cast<uint8_t>(v), static_cast<uint8_t>(o)}, text);
                const char* want = golden::NameOf(static_cast<uint8_t>(v), static_cast<uint8_t>(o), lang == 1);
                ASSERT_STREQ(text, want == nullptr ? "" : want) << v << "/" << o;
            }
    }
    SetLanguage(saved);
}

// --- What holds for every row ------------------------------------------------

// Values no block or item has: a damaged world file alone holds them, drawn
// with the fallback picture. Deliberately unminable, as air is.
bool Unassigned(uint8_t v)
{
    const BlockRow& row = Blocks[v];
    return v != ID_AIR && row.English == nullptr && row.Look != LOOK_KIND && !IsChest(v);
}

// A value the world can hold: a block that is placed (held as itself, or a
// facing or kind of one), or an ore the world is generated with.
bool InTheWorld(uint8_t v)
{
    const BlockRow& row = Blocks[v];
    return v != ID_AIR && !Unassigned(v) && (row.Item == 0 || row.Look == LOOK_ON_ROCK);
}

// The options bytes a block of the world is found with.
std::vector<uint8_t> OptionsOf(uint8_t v)
{
    std::vector<uint8_t> options = {0};
    if (Blocks[v].Look == LOOK_KIND)
        for (uint8_t kind = 1; kind < BrickKinds; kind++) options.push_back(kind);
    return options;
}

TEST(BlockTable, EveryBlockOfTheWorldCanBeMinedBack)
{
    SetupBlockResistance();
    SetupToolSettings();
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        SCOPED_TRACE(v);
        if (!InTheWorld(id)) {
            // Air, items and values no block has: nothing mines them.
            EXPECT_EQ(Blocks[id].Mining.ToolClass, TOOL_CLASS_NONE);
            if (Unassigned(id)) {
                EXPECT_EQ(IconOf(id, 0), SLOT_NONE);
            }
            continue;
        }
        int tools = 0;
        for (int t = 0; t < 256; t++) {
            if (!CanMine(id, static_cast<uint8_t>(t))) continue;
            tools++;
            EXPECT_GT(Blocks[t].AsTool.Speed, 0) << "tool " << t;
            EXPECT_EQ(Blocks[t].Item, 1) << "tool " << t;
        }
        EXPECT_GT(tools, 0) << "no tool in the table mines it";
        // What it gives back is something with a name: held, and placed again
        // unless it is an ore.
        for (uint8_t o : OptionsOf(id)) {
            const _WORLD got = MinedItem({id, o});
            EXPECT_NE(BlockName(got.BlockValue, got.BlockOptions, false), nullptr) << "options " << int(o);
            EXPECT_TRUE(Blocks[got.BlockValue].Item == 0 || Blocks[got.BlockValue].Look == LOOK_ON_ROCK);
        }
    }
}

TEST(BlockTable, EveryToolHasItsClassSpeedAndLevel)
{
    for (int v = 0; v < 256; v++) {
        const BlockRow& row = Blocks[v];
        SCOPED_TRACE(v);
        switch (row.Tool) {
        case TOOL_CLASS_PICKAXE:
        case TOOL_CLASS_AXE:
            EXPECT_GT(row.AsTool.Speed, 0);
            EXPECT_GE(row.AsTool.Level, 1);
            break;
        case TOOL_CLASS_SWORD:
            EXPECT_EQ(row.AsTool.Speed, 0); // mines nothing
            EXPECT_GE(row.AsTool.Level, 1);
            break;
        default:
            EXPECT_EQ(row.AsTool.Speed, 0);
            EXPECT_EQ(row.AsTool.Level, 0);
            break;
        }
        if (row.Tool != TOOL_CLASS_NONE) {
            EXPECT_EQ(row.Item, 1) << "a tool is held, never placed";
        }
    }
}

TEST(BlockTable, EverythingWithANameHasAnIcon)
{
    for (int v = 0; v < 256; v++)
        for (int o = 0; o < 256; o++) {
            const uint8_t id = static_cast<uint8_t>(v), opt = static_cast<uint8_t>(o);
            if (BlockName(id, opt, false) == nullptr) continue;
            const int16_t icon = IconOf(id, opt);
            ASSERT_GE(icon, 0) << v << "/" << o;
            ASSERT_LT(icon, TextureSlots) << v << "/" << o;
            ASSERT_NE(Textures[icon].Painter, PAINT_OVERLAY) << v << "/" << o << ": an icon is opaque";
            ASSERT_NE(BlockName(id, opt, true), nullptr) << v << "/" << o << ": named in both languages";
        }
}

// The recovery journal refuses values no block or item has: every value the
// game names, mines into, or crafts must be one the table assigns.
TEST(BlockTable, EveryValueARuleCanMakeIsAssigned)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        bool named = false;
        for (int o = 0; o < 256; o++) named = named || BlockName(id, static_cast<uint8_t>(o), false) != nullptr;
        EXPECT_TRUE(!named || IsAssignedValue(id)) << v << " has a name";
        EXPECT_TRUE(IsAssignedValue(Blocks[id].MinedAs)) << "what " << v << " gives"; // 0 (itself) is air's
        EXPECT_TRUE(named || !IsAssignedValue(id) || id == ID_AIR || IsChest(id)) << v << " is assigned but nameless";
    }
    SetupByHandRecipes();
    SetupCraftingRecipes();
    SetupFurnaceRecipes();
    SetupAnvilRecipes();
    struct Table {
        const _RECIPE* rows;
        int count;
    } const tables[] = {{ByHandRecipes, ByHandRecords},
                        {CraftingRecipes, CraftingRecords},
                        {FurnaceRecipes, FurnaceRecords},
                        {AnvilRecipes, AnvilRecords}};
    for (const Table& t : tables)
        for (int r = 0; r < t.count; r++) {
            EXPECT_TRUE(IsAssignedValue(t.rows[r].Product.BlockValue)) << "recipe " << r;
            for (const _INVENTORY& in : t.rows[r].Ingredient) EXPECT_TRUE(IsAssignedValue(in.BlockValue)) << "recipe " << r;
        }
}

TEST(BlockTable, EveryTextureSlotIsShownByABlockOrAScreen)
{
    std::set<int> faces, overlays, icons;
    for (int v = 0; v < 256; v++)
        for (int o = 0; o < 256; o++) {
            const uint8_t id = static_cast<uint8_t>(v), opt = static_cast<uint8_t>(o);
            if (id == ID_AIR) continue;
            const BlockFaces f = FacesOf(id, opt);
            faces.insert({f.Bottom, f.Top, f.Sides});
            for (uint8_t facing : {FACING_NEG_X, FACING_POS_X, FACING_POS_Z}) faces.insert(SideSlot(id, opt, facing));
            if (f.Overlay != SLOT_NONE) overlays.insert(f.Overlay);
            if (IconOf(id, opt) != SLOT_NONE) icons.insert(IconOf(id, opt));
        }
    // Pictures the screens, the overlay and the selection draw.
    std::set<int> screens = {SLOT_BOARD,        SLOT_MENU_MARKER,  SLOT_CROSSHAIR, SLOT_WHITE_SQUARE,
                             SLOT_PICKED_FRAME, SLOT_CURSOR_FRAME, SLOT_HOT_BAR_FRAME, SLOT_FALLBACK};
    for (int stage = 0; stage < 8; stage++) screens.insert(SLOT_CRACK + stage);

    for (int slot = 0; slot < TextureSlots; slot++) {
        const TextureRow& t = Textures[slot];
        SCOPED_TRACE(std::to_string(slot) + " " + t.Name);
        const bool face = faces.count(slot) != 0, overlay = overlays.count(slot) != 0;
        const bool shown = face || overlay || icons.count(slot) != 0 || screens.count(slot) != 0;
        // The slots nothing shows are named so, and painted as quiet tiles.
        const bool unused = std::string(t.Name).rfind("UNUSED_", 0) == 0;
        EXPECT_NE(shown, unused);
        if (unused) {
            EXPECT_STREQ(t.Source, "neutral");
        }
        // Only overlays have alpha, and an overlay is only drawn over a face.
        EXPECT_EQ(overlay, t.Painter == PAINT_OVERLAY);
        EXPECT_FALSE(face && overlay);
        if (face && slot != SLOT_FALLBACK) {
            EXPECT_EQ(t.Width, 16) << "a block face is 16 x 16";
        }
    }
    for (int slot : faces) EXPECT_TRUE(slot >= 0 && slot < TextureSlots) << slot;
}

// What the renderer has for each drawing (render/block.cpp, render/world.cpp,
// render/occlusion.cpp); the table's static_asserts hold the rest.
TEST(BlockTable, EveryDrawingIsOneTheRendererHas)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        SCOPED_TRACE(v);
        switch (row.Draw) {
        case DRAW_NONE: // air alone: not drawn, hit or collided with
            EXPECT_EQ(id, ID_AIR);
            EXPECT_EQ(row.Collides, 0);
            break;
        case DRAW_CUBE: // six faces; a facing front or an overlay pass
            EXPECT_EQ(row.SeeThrough, 0);
            break;
        case DRAW_BLENDED: // one picture, sorted far to near, a target like any cube
            EXPECT_FALSE(HasSeveralPictures(id));
            EXPECT_EQ(row.NonCube, 0);
            EXPECT_NE(row.Collides, 0);
            break;
        case DRAW_TORCH: // a cap of its top picture and four sides, tilted by its mount
            EXPECT_NE(row.Hangs, 0);
            EXPECT_NE(row.Top, SLOT_FALLBACK);
            EXPECT_NE(row.Sides, SLOT_FALLBACK);
            EXPECT_EQ(row.Top, row.Bottom);
            EXPECT_EQ(row.Collides, 0);
            break;
        default: ADD_FAILURE() << "a drawing the renderer does not have: " << int(row.Draw);
        }
        // The renderer knows two places for a facing; a chest's record is in its options.
        if (row.FacingKept == FACING_KEPT_IN_VALUE) {
            for (int f = FACING_NEG_Z; f <= FACING_POS_Z; f++)
                EXPECT_EQ(FacingOf(static_cast<uint8_t>(row.FacingFirst + f), 7), f);
        }
        if (row.FacingKept == FACING_KEPT_IN_OPTIONS) {
            EXPECT_EQ(FacingOf(id, FACING_POS_X), FACING_POS_X);
        }
        // A station is looked for in the world, a chest opened there.
        EXPECT_TRUE((row.Station == STATION_NONE && row.Chest == 0) || InTheWorld(id));
    }
}

} // namespace
