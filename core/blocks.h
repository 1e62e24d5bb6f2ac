// The block table: one row per block and item value with everything the
// game knows of it (names, mining row, faces, icon, how it stops light,
// sight and the body, what mining it gives, what it sounds like) and the names of the codes an
// options byte holds. Every subsystem reads a block's numbers from here.
#pragma once
#include <array>
#include <initializer_list>
#include <cstdint>

#include "core/sound.h"
#include "core/textures.h"

// Block and item values.
enum : uint8_t {
    ID_AIR = 0,
    ID_COBBLE = 1, ID_DIRT = 2, ID_GRAVEL = 3, ID_LEAVES = 4, ID_RAW_WOOD = 5, ID_SAND = 6,
    ID_GABBRO = 7, ID_PLANKS = 10,
    ID_SCHEELITE = 11, ID_HEMATITE = 12, ID_QUARTZ = 13, ID_ARGENTITE = 14, ID_GOLD_ORE = 15,
    ID_SPERRYLITE = 16, ID_SAPPHIRE = 17, ID_RUBY = 18, ID_EMERALD = 19, ID_DIAMOND = 20,
    ID_COAL = 21, ID_PETROLEUM = 22, ID_STICK = 23, ID_TORCH = 24, ID_CUPRITE = 25,
    ID_FURNACE = 26, ID_WORKBENCH = 27,
    ID_TUNGSTEN_INGOT = 28, ID_IRON_INGOT = 29, ID_SILICON_INGOT = 30, ID_SILVER_INGOT = 31,
    ID_GOLD_INGOT = 32, ID_PLATINUM_INGOT = 33, ID_COPPER_INGOT = 40, ID_ANVIL = 41,
    ID_COPPER_SWORD = 42, ID_IRON_SWORD = 43, ID_STEEL_SWORD = 44, ID_SILVER_SWORD = 45,
    ID_GOLDEN_SWORD = 46, ID_PLATINUM_SWORD = 47, ID_WOODEN_SWORD = 48,
    ID_COPPER_PICKAXE = 49, ID_IRON_PICKAXE = 50, ID_STEEL_PICKAXE = 51, ID_SILVER_PICKAXE = 52,
    ID_GOLDEN_PICKAXE = 53, ID_PLATINUM_PICKAXE = 54, ID_WOODEN_PICKAXE = 55,
    ID_COPPER_AXE = 56, ID_IRON_AXE = 57, ID_STEEL_AXE = 58, ID_SILVER_AXE = 59,
    ID_GOLDEN_AXE = 60, ID_PLATINUM_AXE = 61, ID_WOODEN_AXE = 62,
    ID_STEEL_INGOT = 63, ID_CEMENTITE = 64, ID_COPPER_SNIPPET = 65, ID_TUNGSTEN_SNIPPET = 66,
    ID_CHEST = 67, ID_CHEST_WEST = 68, ID_CHEST_EAST = 69, ID_CHEST_NORTH = 70,
    ID_DIAMOND_PICKAXE = 71, ID_SILICA = 72, ID_GLASS = 73, ID_CACTUS = 74, ID_BRICKS = 75,
};

// Tool classes: what a block needs to be mined, and what a tool in the hand is.
enum : uint8_t {
    TOOL_CLASS_NONE = 0,    // cannot be mined; not a tool
    TOOL_CLASS_PICKAXE = 1,
    TOOL_CLASS_SWORD = 2,   // mines nothing
    TOOL_CLASS_AXE = 3,
};

// Face codes of NewBlock: the side of the targeted block a new block goes on.
enum : uint8_t {
    FACE_NONE = 0, FACE_BELOW = 1, FACE_ABOVE = 2, FACE_NEG_Z = 3, FACE_NEG_X = 4, FACE_POS_X = 5, FACE_POS_Z = 6,
};

// Facings of furnaces (their options byte) and chests (value - ID_CHEST):
// the side the front looks toward.
enum : uint8_t {
    FACING_NEG_Z = 0, FACING_NEG_X = 1, FACING_POS_X = 2, FACING_POS_Z = 3,
    FACING_NONE = 4, // not yet chosen while a furnace or chest is placed
};

// Torch mounts (a torch's options byte): the neighbour it is fixed to.
enum : uint8_t {
    MOUNT_BELOW = 0, MOUNT_POS_Z = 1, MOUNT_NEG_X = 2, MOUNT_POS_X = 3, MOUNT_NEG_Z = 4,
    MOUNT_NONE = 5, // placed under a block: a torch cannot hang there
};

// Options bytes of other blocks.
constexpr uint8_t OptionsGrass = 1;    // dirt covered with grass
constexpr uint8_t OptionsOnRock = 0;   // an ore set in gabbro (any other: in soil)
constexpr int BrickKinds = 6;          // bricks: the kind, 0..5

// The mining row: what a block needs to come out, and how long it takes.
struct _RESISTANCE {
    uint8_t ToolClass;   // TOOL_CLASS_PICKAXE or _AXE; _NONE: cannot be mined
    uint8_t Resistance;  // mining time: Resistance x 1000 / speed ms
    uint8_t Level;       // the least tool level that mines it
};
static_assert(sizeof(_RESISTANCE) == 3, "a mining record is three bytes");

// How the options byte changes a block's faces.
enum : uint8_t {
    LOOK_PLAIN = 0,
    LOOK_GRASS,     // OptionsGrass: grass top and sides over the dirt
    LOOK_ON_ROCK,   // an ore: faces of gabbro, or of dirt when found in soil, under the overlay
    LOOK_FACING,    // furnace (options) or chest (value): Front on the facing side
    LOOK_KIND,      // bricks: one picture per kind
};

// How a cell weakens the daylight that falls through it.
enum : uint8_t {
    LIGHT_HELD_NEVER = 0, // light is not written into the cell
    LIGHT_HELD_ALWAYS,    // the cell is lit, even at the floor
    LIGHT_HELD_WHILE_DAY, // lit while daylight is left above the floor
};

struct BlockRow {
    const char* English = nullptr; // null: no name (unassigned, the other chest facings, bricks by kind)
    const char* Italian = nullptr;
    uint8_t Item = 0;              // 1: held only, never placed
    uint8_t Tool = TOOL_CLASS_NONE; // the class of a tool in the hand
    _RESISTANCE Mining = {TOOL_CLASS_NONE, 0, 0};
    int16_t Bottom = SLOT_FALLBACK, Top = SLOT_FALLBACK, Sides = SLOT_FALLBACK;
    int16_t Front = SLOT_NONE;     // LOOK_FACING: the front
    int16_t Overlay = SLOT_NONE;   // transparent second pass (ores)
    int16_t Icon = SLOT_NONE;      // NONE: the white square
    uint8_t Look = LOOK_PLAIN;
    uint8_t SeeThrough = 0;        // faces behind it show; a torch cannot hang on it
    uint8_t NonCube = 0;           // a thin upright shape: smaller target box
    uint8_t Collides = 1;          // the body cannot enter it
    uint8_t MinedAs = 0;           // the item mining gives; 0: the block itself
    uint8_t ClearsOptions = 0;     // 1: that item comes with options 0
    uint8_t LightLoss = 27;        // taken from the daylight falling through
    uint8_t LightHeld = LIGHT_HELD_NEVER;
    uint8_t Sound = MAT_STONE;     // what it sounds like when hit, broken, placed, walked on
};

struct BrickKind {
    const char* English;
    const char* Italian;
    int16_t Slot; // faces and icon
};
constexpr BrickKind Bricks[BrickKinds] = {
    {"Stone bricks", "Mattoni di pietra", SLOT_STONE_BRICKS},
    {"Copper bricks", "Mattoni di rame", SLOT_COPPER_BRICKS},
    {"Iron bricks", "Mattoni di ferro", SLOT_IRON_BRICKS},
    {"Silver bricks", "Mattoni d'argento", SLOT_SILVER_BRICKS},
    {"Gold bricks", "Mattoni d'oro", SLOT_GOLD_BRICKS},
    {"Platinum bricks", "Mattoni di platino", SLOT_PLATINUM_BRICKS},
};

namespace blocktable {

constexpr _RESISTANCE Pick(uint8_t resistance, uint8_t level) { return {TOOL_CLASS_PICKAXE, resistance, level}; }
constexpr _RESISTANCE Axe(uint8_t resistance, uint8_t level) { return {TOOL_CLASS_AXE, resistance, level}; }

constexpr BlockRow Block(const char* en, const char* it, _RESISTANCE mining, int16_t bottom, int16_t top,
                         int16_t sides, int16_t icon)
{
    BlockRow r;
    r.English = en;
    r.Italian = it;
    r.Mining = mining;
    r.Bottom = bottom;
    r.Top = top;
    r.Sides = sides;
    r.Icon = icon;
    return r;
}
constexpr BlockRow Cube(const char* en, const char* it, _RESISTANCE mining, int16_t slot)
{
    return Block(en, it, mining, slot, slot, slot, slot);
}
constexpr BlockRow Item(const char* en, const char* it, int16_t icon, uint8_t tool = TOOL_CLASS_NONE)
{
    BlockRow r;
    r.English = en;
    r.Italian = it;
    r.Item = 1;
    r.Tool = tool;
    r.Icon = icon;
    return r;
}
// An ore: mined as itself with options cleared, drawn on rock under its overlay.
constexpr BlockRow Ore(const char* en, const char* it, _RESISTANCE mining, int16_t overlay, int16_t icon, uint8_t item)
{
    BlockRow r = Block(en, it, mining, SLOT_GABBRO, SLOT_GABBRO, SLOT_GABBRO, icon);
    r.Item = item;
    r.Overlay = overlay;
    r.Look = LOOK_ON_ROCK;
    r.ClearsOptions = 1;
    return r;
}
constexpr BlockRow Chest(const char* en, const char* it)
{
    BlockRow r = Block(en, it, Axe(14, 1), SLOT_CHEST_TOP, SLOT_CHEST_TOP, SLOT_CHEST_SIDE,
                       en ? SLOT_CHEST_FRONT : SLOT_NONE);
    r.Front = SLOT_CHEST_FRONT;
    r.Look = LOOK_FACING;
    r.MinedAs = ID_CHEST;
    return r;
}

constexpr std::array<BlockRow, 256> Make()
{
    std::array<BlockRow, 256> t{};
    // Air: nothing to see, hit, mine or shade.
    t[ID_AIR].Collides = 0;
    t[ID_AIR].LightLoss = 0;
    t[ID_AIR].LightHeld = LIGHT_HELD_ALWAYS;

    t[ID_COBBLE] = Cube("Cobble", "Ciottolo", Pick(9, 1), SLOT_COBBLE);
    t[ID_DIRT] = Cube("Dirt", "Terra", Pick(7, 1), SLOT_DIRT);
    t[ID_DIRT].Look = LOOK_GRASS;
    t[ID_DIRT].ClearsOptions = 1; // grass does not come with it
    t[ID_GRAVEL] = Cube("Gravel", "Ghiaia", Pick(8, 1), SLOT_GRAVEL);
    t[ID_LEAVES] = Cube("Leaves", "Foglie", Axe(5, 1), SLOT_LEAVES);
    t[ID_LEAVES].LightLoss = 6;
    t[ID_RAW_WOOD] = Block("Raw wood", "Legno grezzo", Axe(11, 1), SLOT_WOOD_END, SLOT_WOOD_END, SLOT_WOOD_BARK,
                           SLOT_WOOD_BARK);
    t[ID_SAND] = Cube("Sand", "Sabbia", Pick(6, 1), SLOT_SAND);
    t[ID_GABBRO] = Cube("Gabbro", "Gabbro", Pick(11, 1), SLOT_GABBRO);
    t[ID_GABBRO].MinedAs = ID_COBBLE;
    t[ID_PLANKS] = Cube("Wooden planks", "Legno lavorato", Axe(9, 1), SLOT_PLANKS);

    // Ores: the item of an ore block is the ore itself, held but not placed.
    t[ID_SCHEELITE] = Ore("Scheelite", "Scheelite", Pick(17, 2), SLOT_ORE_OVERLAY + 0, SLOT_SCHEELITE, 1);
    t[ID_HEMATITE] = Ore("Hematite", "Ematite", Pick(17, 1), SLOT_ORE_OVERLAY + 1, SLOT_HEMATITE, 1);
    t[ID_QUARTZ] = Ore("Quartz", "Quarzo", Pick(17, 2), SLOT_ORE_OVERLAY + 2, SLOT_QUARTZ, 1);
    t[ID_ARGENTITE] = Ore("Argentite", "Argentite", Pick(18, 2), SLOT_ORE_OVERLAY + 3, SLOT_ARGENTITE, 1);
    t[ID_GOLD_ORE] = Ore("Gold ore", "Minerale d'oro", Pick(20, 3), SLOT_ORE_OVERLAY + 4, SLOT_GOLD_ORE, 1);
    t[ID_SPERRYLITE] = Ore("Sperrylite", "Sperrylite", Pick(22, 6), SLOT_ORE_OVERLAY + 5, SLOT_SPERRYLITE, 1);
    t[ID_SAPPHIRE] = Ore("Sapphire", "Zaffiro", Pick(25, 3), SLOT_ORE_OVERLAY + 6, SLOT_SAPPHIRE, 1);
    t[ID_RUBY] = Ore("Ruby", "Rubino", Pick(25, 3), SLOT_ORE_OVERLAY + 7, SLOT_RUBY, 1);
    t[ID_EMERALD] = Ore("Emerald", "Smeraldo", Pick(24, 3), SLOT_ORE_OVERLAY + 8, SLOT_EMERALD, 1);
    t[ID_DIAMOND] = Ore("Diamond", "Diamante", Pick(30, 7), SLOT_ORE_OVERLAY + 9, SLOT_DIAMOND, 1);
    t[ID_COAL] = Ore("Coal", "Carbone", Pick(15, 1), SLOT_ORE_OVERLAY + 10, SLOT_COAL, 1);
    t[ID_PETROLEUM] = Ore("Petroleum", "Petrolio", Pick(16, 2), SLOT_ORE_OVERLAY + 11, SLOT_PETROLEUM, 1);
    t[ID_STICK] = Item("Stick", "Bastone", SLOT_STICK);

    // A torch: a thin stick the body and the light pass, lit from its own cell.
    t[ID_TORCH] = Block("Torch", "Torcia", Axe(1, 1), SLOT_TORCH_TOP, SLOT_TORCH_TOP, SLOT_TORCH_SIDE, SLOT_TORCH_ICON);
    t[ID_TORCH].SeeThrough = 1;
    t[ID_TORCH].NonCube = 1;
    t[ID_TORCH].Collides = 0;
    t[ID_TORCH].ClearsOptions = 1; // the mount stays behind
    t[ID_TORCH].LightLoss = 0;
    t[ID_TORCH].LightHeld = LIGHT_HELD_ALWAYS;

    t[ID_CUPRITE] = Ore("Cuprite", "Cuprite", Pick(16, 1), SLOT_CUPRITE_OVERLAY, SLOT_CUPRITE, 1);
    t[ID_FURNACE] = Block("Furnace", "Fornace", Pick(15, 1), SLOT_FURNACE, SLOT_FURNACE, SLOT_FURNACE,
                          SLOT_FURNACE_FRONT);
    t[ID_FURNACE].Front = SLOT_FURNACE_FRONT;
    t[ID_FURNACE].Look = LOOK_FACING;
    t[ID_FURNACE].ClearsOptions = 1; // the facing is chosen again when placed
    t[ID_WORKBENCH] = Block("Workbench", "Tavolo da lavoro", Axe(12, 1), SLOT_WORKBENCH, SLOT_WORKBENCH_TOP,
                            SLOT_WORKBENCH, SLOT_WORKBENCH);

    t[ID_TUNGSTEN_INGOT] = Item("Tungsten ingot", "Lingotto di tungsteno", SLOT_TUNGSTEN_INGOT);
    t[ID_IRON_INGOT] = Item("Iron ingot", "Lingotto di ferro", SLOT_IRON_INGOT);
    t[ID_SILICON_INGOT] = Item("Silicon ingot", "Lingotto di silicio", SLOT_SILICON_INGOT);
    t[ID_SILVER_INGOT] = Item("Silver ingot", "Lingotto d'argento", SLOT_SILVER_INGOT);
    t[ID_GOLD_INGOT] = Item("Gold ingot", "Lingotto d'oro", SLOT_GOLD_INGOT);
    t[ID_PLATINUM_INGOT] = Item("Platinum ingot", "Lingotto di platino", SLOT_PLATINUM_INGOT);
    t[ID_COPPER_INGOT] = Item("Copper ingot", "Lingotto di rame", SLOT_COPPER_INGOT);
    t[ID_ANVIL] = Block("Anvil", "Incudine", Pick(19, 1), SLOT_ANVIL_BOTTOM, SLOT_ANVIL_TOP, SLOT_ANVIL_SIDE,
                        SLOT_ANVIL_SIDE);

    t[ID_COPPER_SWORD] = Item("Copper sword", "Spada di rame", SLOT_COPPER_SWORD, TOOL_CLASS_SWORD);
    t[ID_IRON_SWORD] = Item("Iron sword", "Spada di ferro", SLOT_IRON_SWORD, TOOL_CLASS_SWORD);
    t[ID_STEEL_SWORD] = Item("Steel sword", "Spada d'acciaio", SLOT_STEEL_SWORD, TOOL_CLASS_SWORD);
    t[ID_SILVER_SWORD] = Item("Silver sword", "Spada d'argento", SLOT_SILVER_SWORD, TOOL_CLASS_SWORD);
    t[ID_GOLDEN_SWORD] = Item("Golden sword", "Spada d'oro", SLOT_GOLDEN_SWORD, TOOL_CLASS_SWORD);
    t[ID_PLATINUM_SWORD] = Item("Platinum sword", "Spada di platino", SLOT_PLATINUM_SWORD, TOOL_CLASS_SWORD);
    t[ID_WOODEN_SWORD] = Item("Wooden sword", "Spada di legno", SLOT_WOODEN_SWORD, TOOL_CLASS_SWORD);
    t[ID_COPPER_PICKAXE] = Item("Copper pickaxe", "Piccone di rame", SLOT_COPPER_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_IRON_PICKAXE] = Item("Iron pickaxe", "Piccone di ferro", SLOT_IRON_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_STEEL_PICKAXE] = Item("Steel pickaxe", "Piccone d'acciaio", SLOT_STEEL_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_SILVER_PICKAXE] = Item("Silver pickaxe", "Piccone d'argento", SLOT_SILVER_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_GOLDEN_PICKAXE] = Item("Golden pickaxe", "Piccone d'oro", SLOT_GOLDEN_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_PLATINUM_PICKAXE] =
        Item("Platinum pickaxe", "Piccone di platino", SLOT_PLATINUM_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_WOODEN_PICKAXE] = Item("Wooden pickaxe", "Piccone di legno", SLOT_WOODEN_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_COPPER_AXE] = Item("Copper axe", "Ascia di rame", SLOT_COPPER_AXE, TOOL_CLASS_AXE);
    t[ID_IRON_AXE] = Item("Iron axe", "Ascia di ferro", SLOT_IRON_AXE, TOOL_CLASS_AXE);
    t[ID_STEEL_AXE] = Item("Steel axe", "Ascia d'acciaio", SLOT_STEEL_AXE, TOOL_CLASS_AXE);
    t[ID_SILVER_AXE] = Item("Silver axe", "Ascia d'argento", SLOT_SILVER_AXE, TOOL_CLASS_AXE);
    t[ID_GOLDEN_AXE] = Item("Golden axe", "Ascia d'oro", SLOT_GOLDEN_AXE, TOOL_CLASS_AXE);
    t[ID_PLATINUM_AXE] = Item("Platinum axe", "Ascia di platino", SLOT_PLATINUM_AXE, TOOL_CLASS_AXE);
    t[ID_WOODEN_AXE] = Item("Wooden axe", "Ascia di legno", SLOT_WOODEN_AXE, TOOL_CLASS_AXE);
    t[ID_STEEL_INGOT] = Item("Steel ingot", "Lingotto d'acciaio", SLOT_STEEL_INGOT);
    t[ID_CEMENTITE] = Ore("Cementite", "Cementite", Pick(18, 1), SLOT_CEMENTITE_OVERLAY, SLOT_CEMENTITE, 1);

    // A placed snippet comes back with any pickaxe, as hard as the ore it is
    // made from (cuprite, scheelite); it has no faces of its own.
    t[ID_COPPER_SNIPPET] = Item("Copper snippet", "Frammento di rame", SLOT_COPPER_SNIPPET);
    t[ID_COPPER_SNIPPET].Item = 0;
    t[ID_COPPER_SNIPPET].Mining = Pick(16, 1);
    t[ID_TUNGSTEN_SNIPPET] = Item("Tungsten snippet", "Frammento di tungsteno", SLOT_TUNGSTEN_SNIPPET);
    t[ID_TUNGSTEN_SNIPPET].Item = 0;
    t[ID_TUNGSTEN_SNIPPET].Mining = Pick(17, 1);

    // A chest is held as 67; the other facings exist only in the world.
    t[ID_CHEST] = Chest("Chest", "Baule");
    t[ID_CHEST_WEST] = Chest(nullptr, nullptr);
    t[ID_CHEST_EAST] = Chest(nullptr, nullptr);
    t[ID_CHEST_NORTH] = Chest(nullptr, nullptr);

    t[ID_DIAMOND_PICKAXE] = Item("Diamond pickaxe", "Piccone di diamante", SLOT_DIAMOND_PICKAXE, TOOL_CLASS_PICKAXE);
    t[ID_SILICA] = Item("Silica", "Silice", SLOT_SILICA);
    t[ID_GLASS] = Cube("Glass", "Vetro", Axe(9, 1), SLOT_GLASS);
    t[ID_GLASS].SeeThrough = 1;
    t[ID_GLASS].LightLoss = 3;
    t[ID_GLASS].LightHeld = LIGHT_HELD_ALWAYS;
    t[ID_CACTUS] = Cube("Cactus", "Cactus", Axe(8, 1), SLOT_CACTUS);
    t[ID_CACTUS].LightLoss = 9;
    t[ID_CACTUS].LightHeld = LIGHT_HELD_WHILE_DAY;
    t[ID_BRICKS] = Block(nullptr, nullptr, Pick(10, 1), SLOT_FALLBACK, SLOT_FALLBACK, SLOT_FALLBACK, SLOT_NONE);
    t[ID_BRICKS].Look = LOOK_KIND;

    // Sounds: stone unless said here (cobble, gabbro, ores, furnace, anvil, bricks).
    for (uint8_t v : {ID_DIRT, ID_GRAVEL, ID_SAND, ID_SILICA}) t[v].Sound = MAT_SOIL;
    for (uint8_t v : {ID_RAW_WOOD, ID_PLANKS, ID_WORKBENCH, ID_TORCH, ID_CHEST, ID_CHEST_WEST, ID_CHEST_EAST,
                      ID_CHEST_NORTH})
        t[v].Sound = MAT_WOOD;
    for (uint8_t v : {ID_LEAVES, ID_CACTUS}) t[v].Sound = MAT_PLANT;
    t[ID_GLASS].Sound = MAT_GLASS;
    return t;
}

} // namespace blocktable

// The block table, by value 0..255; rows not filled are unassigned values:
// no name, solid, drawn with the fallback picture, never mined.
inline constexpr std::array<BlockRow, 256> Blocks = blocktable::Make();

// The faces a cell shows: bottom, top, sides (before a furnace's or chest's
// front is chosen: the -z side), and the overlay pass (SLOT_NONE: none).
struct BlockFaces {
    int16_t Bottom, Top, Sides, Overlay;
};
BlockFaces FacesOf(uint8_t value, uint8_t options);
// The facing of a furnace or chest cell; FACING_NONE for any other block.
uint8_t FacingOf(uint8_t value, uint8_t options);
// The picture of a side of a cell that looks toward `facing`.
int16_t SideSlot(uint8_t value, uint8_t options, uint8_t facing);
// Whether a block's faces use more than one picture, or an overlay: such a
// block binds its pictures every time it is drawn.
bool HasSeveralPictures(uint8_t value);
// The icon of an item or block; SLOT_NONE when it has none.
int16_t IconOf(uint8_t value, uint8_t options);
// Names in both languages (null when the cell has no name).
const char* BlockName(uint8_t value, uint8_t options, bool italian);
