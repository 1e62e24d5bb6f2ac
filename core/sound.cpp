#include "core/sound.h"

#include "core/catalogue.h"

SoundMaterial BlockSoundMaterial(uint8_t value)
{
    switch (value) {
    case ID_DIRT: case ID_GRAVEL: case ID_SAND: case ID_SILICA:
        return MAT_SOIL;
    case ID_RAW_WOOD: case ID_PLANKS: case ID_WORKBENCH: case ID_TORCH:
    case ID_CHEST: case ID_CHEST_WEST: case ID_CHEST_EAST: case ID_CHEST_NORTH:
        return MAT_WOOD;
    case ID_LEAVES: case ID_CACTUS:
        return MAT_PLANT;
    case ID_GLASS:
        return MAT_GLASS;
    default:
        return MAT_STONE;  // cobble, gabbro, ores, furnace, anvil, bricks
    }
}

const char* SoundFileName(SoundId id)
{
    static const char* const Names[NumSounds] = {
        "hit_stone",   "hit_soil",   "hit_wood",   "hit_plant",   "hit_glass",
        "break_stone", "break_soil", "break_wood", "break_plant", "break_glass",
        "place_stone", "place_soil", "place_wood", "place_plant", "place_glass",
        "step_stone",  "step_soil",  "step_wood",  "step_plant",  "step_glass",
        "land", "torch", "pick_up", "put_down", "chest_open", "chest_close", "craft",
        "menu_move", "menu_choose", "death",
    };
    return id >= 0 && id < NumSounds ? Names[id] : "";
}
