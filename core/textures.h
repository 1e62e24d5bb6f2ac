// Names of the texture slots the blocks, icons and overlays use. Slot k
// holds image k + 1 of assets/images; the last slot, 123, holds image 0.
#pragma once
#include <cstdint>

enum TextureSlot : int16_t {
    SLOT_NONE = -1,
    // Block faces.
    SLOT_COBBLE = 0, SLOT_DIRT = 1, SLOT_GRASS_SIDE = 2, SLOT_GRASS_TOP = 3, SLOT_GRAVEL = 4,
    SLOT_LEAVES = 5, SLOT_WOOD_END = 6, SLOT_WOOD_BARK = 7, SLOT_SAND = 8, SLOT_GABBRO = 9,
    SLOT_PLANKS = 15,
    SLOT_ORE_OVERLAY = 16, // 16..27: the overlays of scheelite .. petroleum, in value order
    SLOT_CRACK = 30,       // 30..37: mining crack stages 0..7
    SLOT_FURNACE_FRONT = 46, SLOT_FURNACE = 47, SLOT_WORKBENCH_TOP = 48, SLOT_WORKBENCH = 49,
    SLOT_ANVIL_TOP = 63, SLOT_ANVIL_SIDE = 64, SLOT_ANVIL_BOTTOM = 65,
    SLOT_CEMENTITE_OVERLAY = 88, SLOT_CUPRITE_OVERLAY = 89,
    SLOT_CHEST_FRONT = 95, SLOT_CHEST_SIDE = 96, SLOT_CHEST_TOP = 97,
    SLOT_GLASS = 100, SLOT_TORCH_SIDE = 101, SLOT_TORCH_TOP = 102, SLOT_CACTUS = 115,
    SLOT_COPPER_BRICKS = 116, SLOT_IRON_BRICKS = 117, SLOT_SILVER_BRICKS = 118, SLOT_GOLD_BRICKS = 119,
    SLOT_PLATINUM_BRICKS = 120, SLOT_STONE_BRICKS = 121,
    SLOT_FALLBACK = 123, // any block without a picture of its own; the selection box

    // Item icons (blocks mostly show a face as their icon).
    SLOT_STICK = 28, SLOT_TORCH_ICON = 29,
    SLOT_TUNGSTEN_INGOT = 50, SLOT_IRON_INGOT = 51, SLOT_SILICON_INGOT = 52, SLOT_SILVER_INGOT = 53,
    SLOT_GOLD_INGOT = 54, SLOT_PLATINUM_INGOT = 55,
    SLOT_SAPPHIRE = 56, SLOT_RUBY = 57, SLOT_EMERALD = 58, SLOT_DIAMOND = 59, SLOT_COAL = 60,
    SLOT_PETROLEUM = 61, SLOT_COPPER_INGOT = 62,
    SLOT_COPPER_SWORD = 66, SLOT_IRON_SWORD = 67, SLOT_SILVER_SWORD = 68, SLOT_GOLDEN_SWORD = 69,
    SLOT_PLATINUM_SWORD = 70, SLOT_WOODEN_SWORD = 71,
    SLOT_COPPER_PICKAXE = 72, SLOT_IRON_PICKAXE = 73, SLOT_SILVER_PICKAXE = 74, SLOT_GOLDEN_PICKAXE = 75,
    SLOT_PLATINUM_PICKAXE = 76, SLOT_WOODEN_PICKAXE = 77,
    SLOT_COPPER_AXE = 78, SLOT_IRON_AXE = 79, SLOT_SILVER_AXE = 80, SLOT_GOLDEN_AXE = 81,
    SLOT_PLATINUM_AXE = 82, SLOT_WOODEN_AXE = 83,
    SLOT_STEEL_SWORD = 84, SLOT_STEEL_PICKAXE = 85, SLOT_STEEL_AXE = 86, SLOT_STEEL_INGOT = 87,
    SLOT_COPPER_SNIPPET = 93, SLOT_TUNGSTEN_SNIPPET = 94, SLOT_DIAMOND_PICKAXE = 98, SLOT_SILICA = 99,
    SLOT_HEMATITE = 107, SLOT_QUARTZ = 108, SLOT_SCHEELITE = 109, SLOT_ARGENTITE = 110,
    SLOT_GOLD_ORE = 111, SLOT_SPERRYLITE = 112, SLOT_CUPRITE = 106, SLOT_CEMENTITE = 114,

    // Screens.
    SLOT_BOARD = 43,       // the board behind menus, the progress screen and the item screens
    SLOT_MENU_MARKER = 44, // the marker beside the chosen menu entry

    // Pictures of the playing overlay and the item screens.
    SLOT_CROSSHAIR = 12,     // 2 x 2 white
    SLOT_WHITE_SQUARE = 13,  // 16 x 16 white: death-screen crosshair, items without an icon
    SLOT_PICKED_FRAME = 14,  // dark blue
    SLOT_CURSOR_FRAME = 45,  // green
    SLOT_HOT_BAR_FRAME = 122, // white
};

constexpr int TextureSlots = 124;
