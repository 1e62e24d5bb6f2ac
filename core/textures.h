// The texture list: one line per slot with its name, how the picture tool
// paints it (painter and source, in tools/images/), its size and what shows
// it. The slot names, the picture tool's list and the loader's image of each
// slot all come from here; add a picture by adding its line.
#pragma once
#include <cstdint>

// The picture tool's painters (tools/images/main.cpp).
enum TexturePainter : uint8_t {
    // The painters take the values 0 to 4 in the order listed. Each TextureRow stores one in its
    // Painter field, and TextureHasAlpha looks only for PAINT_OVERLAY.
    PAINT_TEXTURE, // procedural block face from seeded noise (terrain.cpp)
    // Used both for item icons and for the faces of made blocks such as the furnace, workbench,
    // anvil and chest.
    PAINT_ART,     // text-art item or block face (*.art)
    // Fourteen rows use this painter: slots 16 to 27, 88 and 89, each named after the mineral
    // whose specks it lays over a base block.
    PAINT_OVERLAY, // ore specks on transparency, by mineral ramp: the only images with alpha
    // The eight crack rows, slots 30 to 37, carry the sources "0" to "7", so a row's source digit
    // equals its stage.
    PAINT_CRACK,   // crack stage; the source is the stage digit
    // These rows come in sizes other than 16 x 16: a 2 x 2 crosshair piece, 18 x 18 frames, a 1024
    // x 1024 menu board and a 48 x 48 fallback.
    PAINT_SCREEN,  // screen picture or plain piece (screens.cpp)
};

// X(name, painter, source, width, height, what), in slot order.
#define QUARROW_TEXTURE_SLOTS(X) \
    X(COBBLE, PAINT_TEXTURE, "cobble", 16, 16, "Cobble") /* 0 */ \
    X(DIRT, PAINT_TEXTURE, "dirt", 16, 16, "Dirt; base of ores in soil") /* 1 */ \
    X(GRASS_SIDE, PAINT_TEXTURE, "grass_side", 16, 16, "grass-covered dirt, side") /* 2 */ \
    X(GRASS_TOP, PAINT_TEXTURE, "grass_top", 16, 16, "grass-covered dirt, top") /* 3 */ \
    X(GRAVEL, PAINT_TEXTURE, "gravel", 16, 16, "Gravel") /* 4 */ \
    X(LEAVES, PAINT_TEXTURE, "leaves", 16, 16, "Leaves") /* 5 */ \
    X(WOOD_END, PAINT_TEXTURE, "log_end", 16, 16, "Raw wood, end faces") /* 6 */ \
    X(WOOD_BARK, PAINT_TEXTURE, "bark", 16, 16, "Raw wood, bark; its icon") /* 7 */ \
    X(SAND, PAINT_TEXTURE, "sand", 16, 16, "Sand") /* 8 */ \
    X(GABBRO, PAINT_TEXTURE, "gabbro", 16, 16, "Gabbro; base of ores in rock") /* 9 */ \
    X(UNUSED_10, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 10 */ \
    X(UNUSED_11, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 11 */ \
    X(CROSSHAIR, PAINT_SCREEN, "white", 2, 2, "crosshair piece, 2 x 2 white") /* 12 */ \
    X(WHITE_SQUARE, PAINT_SCREEN, "white", 16, 16, "death-screen crosshair piece; empty cell icon") /* 13 */ \
    X(PICKED_FRAME, PAINT_SCREEN, "frame_blue", 18, 18, "picked-cell frame, dark blue") /* 14 */ \
    X(PLANKS, PAINT_TEXTURE, "planks", 16, 16, "Wooden planks") /* 15 */ \
    X(SCHEELITE_OVERLAY, PAINT_OVERLAY, "scheelite", 16, 16, "Scheelite overlay (value 11)") /* 16 */ \
    X(HEMATITE_OVERLAY, PAINT_OVERLAY, "hematite", 16, 16, "Hematite overlay (12)") /* 17 */ \
    X(QUARTZ_OVERLAY, PAINT_OVERLAY, "quartz", 16, 16, "Quartz overlay (13)") /* 18 */ \
    X(ARGENTITE_OVERLAY, PAINT_OVERLAY, "argentite", 16, 16, "Argentite overlay (14)") /* 19 */ \
    X(GOLD_ORE_OVERLAY, PAINT_OVERLAY, "goldore", 16, 16, "Gold ore overlay (15)") /* 20 */ \
    X(SPERRYLITE_OVERLAY, PAINT_OVERLAY, "sperrylite", 16, 16, "Sperrylite overlay (16)") /* 21 */ \
    X(SAPPHIRE_OVERLAY, PAINT_OVERLAY, "sapphire", 16, 16, "Sapphire overlay (17)") /* 22 */ \
    X(RUBY_OVERLAY, PAINT_OVERLAY, "ruby", 16, 16, "Ruby overlay (18)") /* 23 */ \
    X(EMERALD_OVERLAY, PAINT_OVERLAY, "emerald", 16, 16, "Emerald overlay (19)") /* 24 */ \
    X(DIAMOND_OVERLAY, PAINT_OVERLAY, "gem", 16, 16, "Diamond overlay (20)") /* 25 */ \
    X(COAL_OVERLAY, PAINT_OVERLAY, "coal", 16, 16, "Coal overlay (21)") /* 26 */ \
    X(PETROLEUM_OVERLAY, PAINT_OVERLAY, "petroleum", 16, 16, "Petroleum overlay (22)") /* 27 */ \
    X(STICK, PAINT_ART, "stick", 16, 16, "Stick icon") /* 28 */ \
    X(TORCH_ICON, PAINT_ART, "torch", 16, 16, "Torch icon") /* 29 */ \
    X(CRACK_0, PAINT_CRACK, "0", 16, 16, "crack stage 0") /* 30 */ \
    X(CRACK_1, PAINT_CRACK, "1", 16, 16, "crack stage 1") /* 31 */ \
    X(CRACK_2, PAINT_CRACK, "2", 16, 16, "crack stage 2") /* 32 */ \
    X(CRACK_3, PAINT_CRACK, "3", 16, 16, "crack stage 3") /* 33 */ \
    X(CRACK_4, PAINT_CRACK, "4", 16, 16, "crack stage 4") /* 34 */ \
    X(CRACK_5, PAINT_CRACK, "5", 16, 16, "crack stage 5") /* 35 */ \
    X(CRACK_6, PAINT_CRACK, "6", 16, 16, "crack stage 6") /* 36 */ \
    X(CRACK_7, PAINT_CRACK, "7", 16, 16, "crack stage 7") /* 37 */ \
    X(UNUSED_38, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 38 */ \
    X(UNUSED_39, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 39 */ \
    X(UNUSED_40, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 40 */ \
    X(UNUSED_41, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 41 */ \
    X(UNUSED_42, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 42 */ \
    X(BOARD, PAINT_SCREEN, "menu", 1024, 1024, "menu background, 1024 x 1024") /* 43 */ \
    X(MENU_MARKER, PAINT_SCREEN, "marker", 16, 16, "menu marker") /* 44 */ \
    X(CURSOR_FRAME, PAINT_SCREEN, "frame_green", 18, 18, "cursor frame, green") /* 45 */ \
    X(FURNACE_FRONT, PAINT_ART, "furnace_front", 16, 16, "Furnace front; its icon") /* 46 */ \
    X(FURNACE, PAINT_ART, "furnace_side", 16, 16, "Furnace, other faces") /* 47 */ \
    X(WORKBENCH_TOP, PAINT_ART, "workbench_top", 16, 16, "Workbench top") /* 48 */ \
    X(WORKBENCH, PAINT_ART, "workbench_side", 16, 16, "Workbench sides and bottom; its icon") /* 49 */ \
    X(TUNGSTEN_INGOT, PAINT_ART, "tungsten_ingot", 16, 16, "Tungsten ingot") /* 50 */ \
    X(IRON_INGOT, PAINT_ART, "iron_ingot", 16, 16, "Iron ingot") /* 51 */ \
    X(SILICON_INGOT, PAINT_ART, "silicon_ingot", 16, 16, "Silicon ingot") /* 52 */ \
    X(SILVER_INGOT, PAINT_ART, "silver_ingot", 16, 16, "Silver ingot") /* 53 */ \
    X(GOLD_INGOT, PAINT_ART, "gold_ingot", 16, 16, "Gold ingot") /* 54 */ \
    X(PLATINUM_INGOT, PAINT_ART, "platinum_ingot", 16, 16, "Platinum ingot") /* 55 */ \
    X(SAPPHIRE, PAINT_ART, "sapphire", 16, 16, "Sapphire") /* 56 */ \
    X(RUBY, PAINT_ART, "ruby", 16, 16, "Ruby") /* 57 */ \
    X(EMERALD, PAINT_ART, "emerald", 16, 16, "Emerald") /* 58 */ \
    X(DIAMOND, PAINT_ART, "diamond", 16, 16, "Diamond") /* 59 */ \
    X(COAL, PAINT_ART, "coal", 16, 16, "Coal") /* 60 */ \
    X(PETROLEUM, PAINT_ART, "petroleum", 16, 16, "Petroleum") /* 61 */ \
    X(COPPER_INGOT, PAINT_ART, "copper_ingot", 16, 16, "Copper ingot") /* 62 */ \
    X(ANVIL_TOP, PAINT_ART, "anvil_top", 16, 16, "Anvil top") /* 63 */ \
    X(ANVIL_SIDE, PAINT_ART, "anvil_side", 16, 16, "Anvil sides; its icon") /* 64 */ \
    X(ANVIL_BOTTOM, PAINT_ART, "anvil_bottom", 16, 16, "Anvil bottom") /* 65 */ \
    X(COPPER_SWORD, PAINT_ART, "copper_sword", 16, 16, "Copper sword") /* 66 */ \
    X(IRON_SWORD, PAINT_ART, "iron_sword", 16, 16, "Iron sword") /* 67 */ \
    X(SILVER_SWORD, PAINT_ART, "silver_sword", 16, 16, "Silver sword") /* 68 */ \
    X(GOLDEN_SWORD, PAINT_ART, "gold_sword", 16, 16, "Golden sword") /* 69 */ \
    X(PLATINUM_SWORD, PAINT_ART, "platinum_sword", 16, 16, "Platinum sword") /* 70 */ \
    X(WOODEN_SWORD, PAINT_ART, "wooden_sword", 16, 16, "Wooden sword") /* 71 */ \
    X(COPPER_PICKAXE, PAINT_ART, "copper_pickaxe", 16, 16, "Copper pickaxe") /* 72 */ \
    X(IRON_PICKAXE, PAINT_ART, "iron_pickaxe", 16, 16, "Iron pickaxe") /* 73 */ \
    X(SILVER_PICKAXE, PAINT_ART, "silver_pickaxe", 16, 16, "Silver pickaxe") /* 74 */ \
    X(GOLDEN_PICKAXE, PAINT_ART, "gold_pickaxe", 16, 16, "Golden pickaxe") /* 75 */ \
    X(PLATINUM_PICKAXE, PAINT_ART, "platinum_pickaxe", 16, 16, "Platinum pickaxe") /* 76 */ \
    X(WOODEN_PICKAXE, PAINT_ART, "wooden_pickaxe", 16, 16, "Wooden pickaxe") /* 77 */ \
    X(COPPER_AXE, PAINT_ART, "copper_axe", 16, 16, "Copper axe") /* 78 */ \
    X(IRON_AXE, PAINT_ART, "iron_axe", 16, 16, "Iron axe") /* 79 */ \
    X(SILVER_AXE, PAINT_ART, "silver_axe", 16, 16, "Silver axe") /* 80 */ \
    X(GOLDEN_AXE, PAINT_ART, "gold_axe", 16, 16, "Golden axe") /* 81 */ \
    X(PLATINUM_AXE, PAINT_ART, "platinum_axe", 16, 16, "Platinum axe") /* 82 */ \
    X(WOODEN_AXE, PAINT_ART, "wooden_axe", 16, 16, "Wooden axe") /* 83 */ \
    X(STEEL_SWORD, PAINT_ART, "steel_sword", 16, 16, "Steel sword") /* 84 */ \
    X(STEEL_PICKAXE, PAINT_ART, "steel_pickaxe", 16, 16, "Steel pickaxe") /* 85 */ \
    X(STEEL_AXE, PAINT_ART, "steel_axe", 16, 16, "Steel axe") /* 86 */ \
    X(STEEL_INGOT, PAINT_ART, "steel_ingot", 16, 16, "Steel ingot") /* 87 */ \
    X(CEMENTITE_OVERLAY, PAINT_OVERLAY, "cementite", 16, 16, "Cementite overlay (64)") /* 88 */ \
    X(CUPRITE_OVERLAY, PAINT_OVERLAY, "cuprite", 16, 16, "Cuprite overlay (25)") /* 89 */ \
    X(UNUSED_90, PAINT_SCREEN, "neutral", 800, 32, "unused, 800 x 32") /* 90 */ \
    X(UNUSED_91, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 91 */ \
    X(UNUSED_92, PAINT_SCREEN, "neutral", 32, 32, "unused, 32 x 32") /* 92 */ \
    X(COPPER_SNIPPET, PAINT_ART, "copper_snippet", 16, 16, "Copper snippet") /* 93 */ \
    X(TUNGSTEN_SNIPPET, PAINT_ART, "tungsten_snippet", 16, 16, "Tungsten snippet") /* 94 */ \
    X(CHEST_FRONT, PAINT_ART, "chest_front", 16, 16, "Chest front; its icon") /* 95 */ \
    X(CHEST_SIDE, PAINT_ART, "chest_side", 16, 16, "Chest sides") /* 96 */ \
    X(CHEST_TOP, PAINT_ART, "chest_top", 16, 16, "Chest top and bottom") /* 97 */ \
    X(DIAMOND_PICKAXE, PAINT_ART, "diamond_pickaxe", 16, 16, "Diamond pickaxe") /* 98 */ \
    X(SILICA, PAINT_ART, "silica", 16, 16, "Silica") /* 99 */ \
    X(GLASS, PAINT_TEXTURE, "glass", 16, 16, "Glass (drawn 25 % opaque)") /* 100 */ \
    X(TORCH_SIDE, PAINT_TEXTURE, "torch_side", 16, 16, "Torch stick, side") /* 101 */ \
    X(TORCH_TOP, PAINT_TEXTURE, "torch_top", 16, 16, "Torch stick, top") /* 102 */ \
    X(UNUSED_103, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 103 */ \
    X(UNUSED_104, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 104 */ \
    X(UNUSED_105, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 105 */ \
    X(CUPRITE, PAINT_ART, "cuprite", 16, 16, "Cuprite icon") /* 106 */ \
    X(HEMATITE, PAINT_ART, "hematite", 16, 16, "Hematite icon") /* 107 */ \
    X(QUARTZ, PAINT_ART, "quartz", 16, 16, "Quartz icon") /* 108 */ \
    X(SCHEELITE, PAINT_ART, "scheelite", 16, 16, "Scheelite icon") /* 109 */ \
    X(ARGENTITE, PAINT_ART, "argentite", 16, 16, "Argentite icon") /* 110 */ \
    X(GOLD_ORE, PAINT_ART, "gold_ore", 16, 16, "Gold ore icon") /* 111 */ \
    X(SPERRYLITE, PAINT_ART, "sperrylite", 16, 16, "Sperrylite icon") /* 112 */ \
    X(UNUSED_113, PAINT_SCREEN, "neutral", 16, 16, "unused") /* 113 */ \
    X(CEMENTITE, PAINT_ART, "cementite", 16, 16, "Cementite icon") /* 114 */ \
    X(CACTUS, PAINT_TEXTURE, "cactus", 16, 16, "Cactus") /* 115 */ \
    X(COPPER_BRICKS, PAINT_TEXTURE, "bricks_copper", 16, 16, "Copper bricks") /* 116 */ \
    X(IRON_BRICKS, PAINT_TEXTURE, "bricks_iron", 16, 16, "Iron bricks") /* 117 */ \
    X(SILVER_BRICKS, PAINT_TEXTURE, "bricks_silver", 16, 16, "Silver bricks") /* 118 */ \
    X(GOLD_BRICKS, PAINT_TEXTURE, "bricks_gold", 16, 16, "Gold bricks") /* 119 */ \
    X(PLATINUM_BRICKS, PAINT_TEXTURE, "bricks_platinum", 16, 16, "Platinum bricks") /* 120 */ \
    X(STONE_BRICKS, PAINT_TEXTURE, "bricks_stone", 16, 16, "Stone bricks") /* 121 */ \
    X(HOT_BAR_FRAME, PAINT_SCREEN, "frame_white", 18, 18, "selected hot-bar cell frame, white") /* 122 */ \
    X(FALLBACK, PAINT_SCREEN, "fallback", 48, 48, "block without a picture; selection box lines") /* 123 */

// Stored as int16_t so one type holds both SLOT_NONE (-1) and the highest slot, 123.
enum TextureSlot : int16_t {
    SLOT_NONE = -1,
#define QUARROW_SLOT_NAME(name, painter, source, width, height, what) SLOT_##name,
    QUARROW_TEXTURE_SLOTS(QUARROW_SLOT_NAME)
#undef QUARROW_SLOT_NAME
    SLOT_CRACK = SLOT_CRACK_0, // SLOT_CRACK + stage, 0..7
};

// Each row expands to "+1", discarding all its fields.
#define QUARROW_SLOT_COUNT(name, painter, source, width, height, what) +1
// The sum 0 +1 +1 ... counts the rows: 124, for slots 0 to 123.
constexpr int TextureSlots = 0 QUARROW_TEXTURE_SLOTS(QUARROW_SLOT_COUNT);
#undef QUARROW_SLOT_COUNT

// One slot's row, copied from the list by the stringizing macro below.
struct TextureRow {
    // The stringized identifier without the SLOT_ prefix, e.g. "COBBLE" for SLOT_COBBLE.
    const char* Name;
    TexturePainter Painter;
    // Read by the painter named in Painter, e.g. a noise name, a .art name or a crack digit.
    const char* Source;
    // In pixels; int16_t holds the largest row, the 1024 x 1024 board.
    int16_t Width, Height;
    // Free text for people, not read by the code shown.
    const char* What;
};

// Indexed by slot number, in the same order as TextureSlot, so Textures[SLOT_CRACK + 3] is
// {"CRACK_3", PAINT_CRACK, "3", 16, 16, "crack stage 3"}. Being inline constexpr, it is one
// definition shared by every file that includes this header.
inline constexpr TextureRow Textures[TextureSlots] = {
#define QUARROW_SLOT_ROW(name, painter, source, width, height, what) {#name, painter, source, width, height, what},
    QUARROW_TEXTURE_SLOTS(QUARROW_SLOT_ROW)
#undef QUARROW_SLOT_ROW
};

// The image file a slot loads (assets/images/NNN.png): slot k holds image
// k + 1 and the last slot, the fallback, image 0.
constexpr int ImageOfSlot(int slot) { return slot == TextureSlots - 1 ? 0 : slot + 1; }
// This is the inverse of ImageOfSlot. Image 0 gives slot 123, the fallback, and image 5 gives slot
// 4, GRAVEL. Nothing checks the range, so callers pass 0..123.
constexpr int SlotOfImage(int image) { return image == 0 ? TextureSlots - 1 : image - 1; }
// True for the fourteen overlay rows alone. The slot must be 0..123, since SLOT_NONE would index
// before the table.
constexpr bool TextureHasAlpha(int slot) { return Textures[slot].Painter == PAINT_OVERLAY; }

// Appending a row after FALLBACK stops compilation, which keeps the fallback the last slot and
// image 0.
static_assert(SLOT_FALLBACK == TextureSlots - 1, "the fallback is image 0, the last slot");
// Code that adds a stage 0..7 to SLOT_CRACK relies on the eight crack rows staying together and in
// order.
static_assert(SLOT_CRACK_7 == SLOT_CRACK + 7, "the crack stages follow each other");
