/*
 * Maps block values to sound materials, and sound identifiers to their file names.
 */
#include "core/sound.h"

#include "core/catalogue.h"

SoundMaterial BlockSoundMaterial(uint8_t value)
{
    // Takes the block table's Sound byte as the material, unconverted.
    return static_cast<SoundMaterial>(Blocks[value].Sound);
}

const char* SoundFileName(SoundId id)
{
    // Kept in SoundId order, so SND_BREAK + MAT_WOOD, which is 5 + 2 = 7, names "break_wood".
    static const char* const Names[NumSounds] = {
        "hit_stone",   "hit_soil",   "hit_wood",   "hit_plant",   "hit_glass",
        "break_stone", "break_soil", "break_wood", "break_plant", "break_glass",
        "place_stone", "place_soil", "place_wood", "place_plant", "place_glass",
        "step_stone",  "step_soil",  "step_wood",  "step_plant",  "step_glass",
        "land", "torch", "pick_up", "put_down", "chest_open", "chest_close", "craft",
        "menu_move", "menu_choose", "death",
    };
    // An id outside the table gets an empty name instead of a read past the array.
    return id >= 0 && id < NumSounds ? Names[id] : "";
}
