// The block table: one row per block and item value with everything the
// game knows of it (names, mining row, a tool's speed and level, faces, icon,
// how it is drawn, how it stops light, sight and the body, what mining gives,
// what it sounds like, chest, station and facing) and the names of the codes
// an options byte holds. Every subsystem reads a block's numbers from here
// and asks the predicates below rather than testing values.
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

// Kinds of bricks, held in their options.
enum : uint8_t { STONE_BRICKS, COPPER_BRICKS, IRON_BRICKS, SILVER_BRICKS, GOLD_BRICKS, PLATINUM_BRICKS };
constexpr int BrickKinds = PLATINUM_BRICKS + 1;

// The mining row: what a block needs to come out, and how long it takes.
struct _RESISTANCE {
    uint8_t ToolClass;   // TOOL_CLASS_PICKAXE or _AXE; _NONE: cannot be mined
    uint8_t Resistance;  // mining time: Resistance x 1000 / speed ms
    uint8_t Level;       // the least tool level that mines it
};
static_assert(sizeof(_RESISTANCE) == 3, "a mining record is three bytes");

// A tool's row: how fast and how far it mines.
struct _TOOL {
    uint8_t Stats[3];    // three further values per tool; no rule reads them
    uint8_t Speed;       // 0 for swords
    uint8_t Level;       // mines blocks of this level and below
};
static_assert(sizeof(_TOOL) == 5, "a tool record is five bytes");

// How the world pass draws a block.
enum : uint8_t {
    DRAW_NONE = 0,  // air: nothing
    DRAW_CUBE,      // opaque faces, in the visit's order; laid into the occlusion picture
    DRAW_BLENDED,   // after the opaque ones, far to near, with the row's Alpha
    DRAW_TORCH,     // the torch's thin tilted stick, among the opaque ones
};

// The crafting station a block is (game/crafting looks for them nearby).
enum : uint8_t { STATION_NONE = 0, STATION_WORKBENCH, STATION_FURNACE, STATION_ANVIL };

// Where a block keeps the side its front looks toward.
enum : uint8_t {
    FACING_KEPT_NONE = 0,
    FACING_KEPT_IN_OPTIONS, // furnace: the options byte is the facing
    FACING_KEPT_IN_VALUE,   // chest: the value is FacingFirst + facing; the options byte is its record
};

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

// The light a block gives the cells around it, placed or held in the hand.
enum : uint8_t {
    GLOW_NONE = 0,
    GLOW_TORCH, // the torch's: brightest in its own cell, reaching 4 cells each way
};

struct BlockRow {
    const char* English = nullptr; // null: no name (unassigned, the other chest facings, bricks by kind)
    const char* Italian = nullptr;
    uint8_t Item = 0;              // 1: held only, never placed
    uint8_t Tool = TOOL_CLASS_NONE; // the class of a tool in the hand
    _TOOL AsTool = {{0, 0, 0}, 0, 0}; // a tool in the hand: its speed and level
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
    uint8_t Glow = GLOW_NONE;      // the light it gives around it (render/light)
    uint8_t Sound = MAT_STONE;     // what it sounds like when hit, broken, placed, walked on
    uint8_t Draw = DRAW_CUBE;
    float Alpha = 1.0f;            // DRAW_BLENDED: the alpha its faces are drawn with
    uint8_t Chest = 0;             // 1: right click opens it; its options byte is its chest record
    uint8_t Station = STATION_NONE;
    uint8_t FacingKept = FACING_KEPT_NONE;
    uint8_t FacingFirst = 0;       // FACING_KEPT_IN_VALUE: the value that faces FACING_NEG_Z
    uint8_t Hangs = 0;             // 1: fixed to the neighbour it was placed against (options: MOUNT_);
                                   // comes off with it
};

struct BrickKind {
    const char* English;
    const char* Italian;
    int16_t Slot; // faces and icon
};
// By kind (STONE_BRICKS ..).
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
constexpr BlockRow Item(const char* en, const char* it, int16_t icon)
{
    BlockRow r;
    r.English = en;
    r.Italian = it;
    r.Item = 1;
    r.Icon = icon;
    return r;
}
// A tool: its class, three further values, its mining speed (0: a sword) and level.
constexpr BlockRow Tool(const char* en, const char* it, int16_t icon, uint8_t tool, _TOOL row)
{
    BlockRow r = Item(en, it, icon);
    r.Tool = tool;
    r.AsTool = row;
    return r;
}
constexpr BlockRow Sword(const char* en, const char* it, int16_t icon, _TOOL row)
{
    return Tool(en, it, icon, TOOL_CLASS_SWORD, row);
}
constexpr BlockRow Pickaxe(const char* en, const char* it, int16_t icon, _TOOL row)
{
    return Tool(en, it, icon, TOOL_CLASS_PICKAXE, row);
}
constexpr BlockRow AxeTool(const char* en, const char* it, int16_t icon, _TOOL row)
{
    return Tool(en, it, icon, TOOL_CLASS_AXE, row);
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
    r.Chest = 1;
    r.FacingKept = FACING_KEPT_IN_VALUE;
    r.FacingFirst = ID_CHEST;
    r.Sound = MAT_WOOD;
    return r;
}

constexpr std::array<BlockRow, 256> Make()
{
    std::array<BlockRow, 256> t{};
    // Air: nothing to see, hit, mine or shade.
    t[ID_AIR].Draw = DRAW_NONE;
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
    t[ID_SCHEELITE] = Ore("Scheelite", "Scheelite", Pick(17, 2), SLOT_SCHEELITE_OVERLAY, SLOT_SCHEELITE, 1);
    t[ID_HEMATITE] = Ore("Hematite", "Ematite", Pick(17, 1), SLOT_HEMATITE_OVERLAY, SLOT_HEMATITE, 1);
    t[ID_QUARTZ] = Ore("Quartz", "Quarzo", Pick(17, 2), SLOT_QUARTZ_OVERLAY, SLOT_QUARTZ, 1);
    t[ID_ARGENTITE] = Ore("Argentite", "Argentite", Pick(18, 2), SLOT_ARGENTITE_OVERLAY, SLOT_ARGENTITE, 1);
    t[ID_GOLD_ORE] = Ore("Gold ore", "Minerale d'oro", Pick(20, 3), SLOT_GOLD_ORE_OVERLAY, SLOT_GOLD_ORE, 1);
    t[ID_SPERRYLITE] = Ore("Sperrylite", "Sperrylite", Pick(22, 6), SLOT_SPERRYLITE_OVERLAY, SLOT_SPERRYLITE, 1);
    t[ID_SAPPHIRE] = Ore("Sapphire", "Zaffiro", Pick(25, 3), SLOT_SAPPHIRE_OVERLAY, SLOT_SAPPHIRE, 1);
    t[ID_RUBY] = Ore("Ruby", "Rubino", Pick(25, 3), SLOT_RUBY_OVERLAY, SLOT_RUBY, 1);
    t[ID_EMERALD] = Ore("Emerald", "Smeraldo", Pick(24, 3), SLOT_EMERALD_OVERLAY, SLOT_EMERALD, 1);
    t[ID_DIAMOND] = Ore("Diamond", "Diamante", Pick(30, 7), SLOT_DIAMOND_OVERLAY, SLOT_DIAMOND, 1);
    t[ID_COAL] = Ore("Coal", "Carbone", Pick(15, 1), SLOT_COAL_OVERLAY, SLOT_COAL, 1);
    t[ID_PETROLEUM] = Ore("Petroleum", "Petrolio", Pick(16, 2), SLOT_PETROLEUM_OVERLAY, SLOT_PETROLEUM, 1);
    t[ID_STICK] = Item("Stick", "Bastone", SLOT_STICK);

    // A torch: a thin stick the body and the light pass, lit from its own cell.
    t[ID_TORCH] = Block("Torch", "Torcia", Axe(1, 1), SLOT_TORCH_TOP, SLOT_TORCH_TOP, SLOT_TORCH_SIDE, SLOT_TORCH_ICON);
    t[ID_TORCH].Draw = DRAW_TORCH;
    t[ID_TORCH].Hangs = 1;
    t[ID_TORCH].SeeThrough = 1;
    t[ID_TORCH].NonCube = 1;
    t[ID_TORCH].Collides = 0;
    t[ID_TORCH].ClearsOptions = 1; // the mount stays behind
    t[ID_TORCH].LightLoss = 0;
    t[ID_TORCH].LightHeld = LIGHT_HELD_ALWAYS;
    t[ID_TORCH].Glow = GLOW_TORCH;

    t[ID_CUPRITE] = Ore("Cuprite", "Cuprite", Pick(16, 1), SLOT_CUPRITE_OVERLAY, SLOT_CUPRITE, 1);
    t[ID_FURNACE] = Block("Furnace", "Fornace", Pick(15, 1), SLOT_FURNACE, SLOT_FURNACE, SLOT_FURNACE,
                          SLOT_FURNACE_FRONT);
    t[ID_FURNACE].Front = SLOT_FURNACE_FRONT;
    t[ID_FURNACE].Look = LOOK_FACING;
    t[ID_FURNACE].FacingKept = FACING_KEPT_IN_OPTIONS;
    t[ID_FURNACE].Station = STATION_FURNACE;
    t[ID_FURNACE].ClearsOptions = 1; // the facing is chosen again when placed
    t[ID_WORKBENCH] = Block("Workbench", "Tavolo da lavoro", Axe(12, 1), SLOT_WORKBENCH, SLOT_WORKBENCH_TOP,
                            SLOT_WORKBENCH, SLOT_WORKBENCH);
    t[ID_WORKBENCH].Station = STATION_WORKBENCH;

    t[ID_TUNGSTEN_INGOT] = Item("Tungsten ingot", "Lingotto di tungsteno", SLOT_TUNGSTEN_INGOT);
    t[ID_IRON_INGOT] = Item("Iron ingot", "Lingotto di ferro", SLOT_IRON_INGOT);
    t[ID_SILICON_INGOT] = Item("Silicon ingot", "Lingotto di silicio", SLOT_SILICON_INGOT);
    t[ID_SILVER_INGOT] = Item("Silver ingot", "Lingotto d'argento", SLOT_SILVER_INGOT);
    t[ID_GOLD_INGOT] = Item("Gold ingot", "Lingotto d'oro", SLOT_GOLD_INGOT);
    t[ID_PLATINUM_INGOT] = Item("Platinum ingot", "Lingotto di platino", SLOT_PLATINUM_INGOT);
    t[ID_COPPER_INGOT] = Item("Copper ingot", "Lingotto di rame", SLOT_COPPER_INGOT);
    t[ID_ANVIL] = Block("Anvil", "Incudine", Pick(19, 1), SLOT_ANVIL_BOTTOM, SLOT_ANVIL_TOP, SLOT_ANVIL_SIDE,
                        SLOT_ANVIL_SIDE);
    t[ID_ANVIL].Station = STATION_ANVIL;

    t[ID_COPPER_SWORD] = Sword("Copper sword", "Spada di rame", SLOT_COPPER_SWORD, {{7, 30, 5}, 0, 2});
    t[ID_IRON_SWORD] = Sword("Iron sword", "Spada di ferro", SLOT_IRON_SWORD, {{10, 34, 6}, 0, 3});
    t[ID_STEEL_SWORD] = Sword("Steel sword", "Spada d'acciaio", SLOT_STEEL_SWORD, {{15, 46, 8}, 0, 4});
    t[ID_SILVER_SWORD] = Sword("Silver sword", "Spada d'argento", SLOT_SILVER_SWORD, {{14, 41, 7}, 0, 5});
    t[ID_GOLDEN_SWORD] = Sword("Golden sword", "Spada d'oro", SLOT_GOLDEN_SWORD, {{17, 45, 11}, 0, 6});
    t[ID_PLATINUM_SWORD] = Sword("Platinum sword", "Spada di platino", SLOT_PLATINUM_SWORD, {{20, 49, 16}, 0, 7});
    t[ID_WOODEN_SWORD] = Sword("Wooden sword", "Spada di legno", SLOT_WOODEN_SWORD, {{5, 21, 2}, 0, 1});
    t[ID_COPPER_PICKAXE] = Pickaxe("Copper pickaxe", "Piccone di rame", SLOT_COPPER_PICKAXE, {{2, 36, 3}, 12, 2});
    t[ID_IRON_PICKAXE] = Pickaxe("Iron pickaxe", "Piccone di ferro", SLOT_IRON_PICKAXE, {{4, 41, 4}, 15, 3});
    t[ID_STEEL_PICKAXE] = Pickaxe("Steel pickaxe", "Piccone d'acciaio", SLOT_STEEL_PICKAXE, {{6, 54, 5}, 18, 4});
    t[ID_SILVER_PICKAXE] = Pickaxe("Silver pickaxe", "Piccone d'argento", SLOT_SILVER_PICKAXE, {{5, 47, 6}, 17, 5});
    t[ID_GOLDEN_PICKAXE] = Pickaxe("Golden pickaxe", "Piccone d'oro", SLOT_GOLDEN_PICKAXE, {{7, 53, 7}, 21, 6});
    t[ID_PLATINUM_PICKAXE] =
        Pickaxe("Platinum pickaxe", "Piccone di platino", SLOT_PLATINUM_PICKAXE, {{11, 61, 8}, 24, 7});
    t[ID_WOODEN_PICKAXE] = Pickaxe("Wooden pickaxe", "Piccone di legno", SLOT_WOODEN_PICKAXE, {{1, 27, 1}, 11, 1});
    t[ID_COPPER_AXE] = AxeTool("Copper axe", "Ascia di rame", SLOT_COPPER_AXE, {{3, 34, 2}, 12, 2});
    t[ID_IRON_AXE] = AxeTool("Iron axe", "Ascia di ferro", SLOT_IRON_AXE, {{5, 39, 3}, 15, 3});
    t[ID_STEEL_AXE] = AxeTool("Steel axe", "Ascia d'acciaio", SLOT_STEEL_AXE, {{8, 49, 4}, 19, 4});
    t[ID_SILVER_AXE] = AxeTool("Silver axe", "Ascia d'argento", SLOT_SILVER_AXE, {{7, 43, 5}, 18, 5});
    t[ID_GOLDEN_AXE] = AxeTool("Golden axe", "Ascia d'oro", SLOT_GOLDEN_AXE, {{9, 48, 7}, 23, 6});
    t[ID_PLATINUM_AXE] = AxeTool("Platinum axe", "Ascia di platino", SLOT_PLATINUM_AXE, {{12, 56, 9}, 28, 7});
    t[ID_WOODEN_AXE] = AxeTool("Wooden axe", "Ascia di legno", SLOT_WOODEN_AXE, {{2, 29, 1}, 9, 1});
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

    t[ID_DIAMOND_PICKAXE] =
        Pickaxe("Diamond pickaxe", "Piccone di diamante", SLOT_DIAMOND_PICKAXE, {{18, 74, 11}, 26, 8});
    t[ID_SILICA] = Item("Silica", "Silice", SLOT_SILICA);
    t[ID_GLASS] = Cube("Glass", "Vetro", Axe(9, 1), SLOT_GLASS);
    t[ID_GLASS].Draw = DRAW_BLENDED;
    t[ID_GLASS].Alpha = 0.25f;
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
    for (uint8_t v : {ID_RAW_WOOD, ID_PLANKS, ID_WORKBENCH, ID_TORCH}) t[v].Sound = MAT_WOOD; // and chests
    for (uint8_t v : {ID_LEAVES, ID_CACTUS}) t[v].Sound = MAT_PLANT;
    t[ID_GLASS].Sound = MAT_GLASS;
    return t;
}

} // namespace blocktable

// The block table, by value 0..255; rows not filled are unassigned values:
// no name, solid, drawn with the fallback picture, never mined.
inline constexpr std::array<BlockRow, 256> Blocks = blocktable::Make();

// What the rules and the renderer ask of a block, never its value.
constexpr bool DrawnAsCube(uint8_t v) { return Blocks[v].Draw == DRAW_CUBE; }
constexpr bool DrawnBlended(uint8_t v) { return Blocks[v].Draw == DRAW_BLENDED; }
constexpr bool DrawnAsTorch(uint8_t v) { return Blocks[v].Draw == DRAW_TORCH; }
constexpr bool IsChest(uint8_t v) { return Blocks[v].Chest != 0; }
// A value the game gives a row to: air, a named block or item, a chest's
// other facings and bricks (named by their kind); the rest are unassigned,
// and no rule ever makes one.
constexpr bool IsAssignedValue(uint8_t v)
{
    return v == ID_AIR || Blocks[v].English != nullptr || IsChest(v) || v == ID_BRICKS;
}
constexpr uint8_t StationOf(uint8_t v) { return Blocks[v].Station; }
constexpr bool HangsOnNeighbour(uint8_t v) { return Blocks[v].Hangs != 0; }

namespace blocktable {

template <typename Holds>
constexpr bool Every(Holds holds)
{
    for (int v = 0; v < 256; v++)
        if (!holds(Blocks[v])) return false;
    return true;
}

} // namespace blocktable

// What fast code takes for granted of every row.
// render/occlusion lays only cube faces into its depth picture, and a face
// shows beside a see-through neighbour: a see-through cube would hide what
// shows through it, and a drawing that is not a cube must be seen through.
static_assert(blocktable::Every([](const BlockRow& r) {
                  return (r.Draw == DRAW_CUBE) == (r.SeeThrough == 0) || r.Draw == DRAW_NONE;
              }),
              "a block is see-through exactly when it is not drawn as an opaque cube");
// render/block: the overlay pass sets alpha back to 1, and the torch's shape
// has no second pass.
static_assert(blocktable::Every([](const BlockRow& r) { return r.Draw == DRAW_CUBE || r.Overlay == SLOT_NONE; }),
              "only an opaque cube has an overlay pass");
static_assert(blocktable::Every([](const BlockRow& r) {
                  return (r.Draw == DRAW_TORCH) == (r.NonCube != 0) && (r.Draw != DRAW_TORCH || r.Look == LOOK_PLAIN);
              }),
              "the torch's shape is the one thin block, with plain faces");
static_assert(blocktable::Every([](const BlockRow& r) {
                  return r.Draw == DRAW_BLENDED ? r.Alpha > 0.0f && r.Alpha < 1.0f : r.Alpha == 1.0f;
              }),
              "a blended block is drawn part transparent; every other opaque");
// core/view's visit takes a cell as drawn when its value is not zero.
static_assert(Blocks[ID_AIR].Draw == DRAW_NONE &&
                  blocktable::Every([](const BlockRow& r) { return r.Draw != DRAW_NONE || &r == &Blocks[ID_AIR]; }),
              "air alone is not drawn");
// game/mining gives back what hangs on a mined block as torches.
static_assert(blocktable::Every([](const BlockRow& r) { return r.Hangs == 0 || &r == &Blocks[ID_TORCH]; }),
              "the torch is the one block that hangs on a neighbour");
// A chest's record is its options byte: it must not also hold its facing,
// and all its facings are chests mined as the one held.
static_assert(blocktable::Every([](const BlockRow& r) {
                  return r.Chest == 0 || (r.FacingKept == FACING_KEPT_IN_VALUE && r.MinedAs == r.FacingFirst);
              }),
              "a chest keeps its facing in its value");
static_assert(blocktable::Every([](const BlockRow& r) {
                  if (r.FacingKept != FACING_KEPT_IN_VALUE) return true;
                  for (int f = FACING_NEG_Z; f <= FACING_POS_Z; f++) {
                      const BlockRow& facing = Blocks[r.FacingFirst + f];
                      if (facing.FacingKept != FACING_KEPT_IN_VALUE || facing.FacingFirst != r.FacingFirst)
                          return false;
                  }
                  return true;
              }),
              "each facing of a block that keeps it in its value has a row of its own");
static_assert(blocktable::Every([](const BlockRow& r) { return (r.Look == LOOK_FACING) == (r.FacingKept != 0); }),
              "a block with a front keeps its facing somewhere");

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
