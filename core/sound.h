// The game's sounds by name, and the sound material of every block value:
// the rules name a sound, the platform plays it, the sound tool writes the
// file of each name. Materials: stone and ores; soil, sand and gravel; wood
// and workbenches; leaves and cacti; glass.
#pragma once
#include <cstdint>

enum SoundMaterial : int {
    MAT_STONE, MAT_SOIL, MAT_WOOD, MAT_PLANT, MAT_GLASS,
    NumSoundMaterials
};

// Four sounds per material, in material order, then the rest.
enum SoundId : int {
    SND_HIT = 0,                              // + material: a crack stage reached
    SND_BREAK = SND_HIT + NumSoundMaterials,  // + material: the block comes off
    SND_PLACE = SND_BREAK + NumSoundMaterials,// + material: a block put down
    SND_STEP = SND_PLACE + NumSoundMaterials, // + material: a footstep on it
    SND_LAND = SND_STEP + NumSoundMaterials,  // a fall of more than two blocks ends
    SND_TORCH,                                // a torch hung on a wall
    SND_PICK_UP,                              // item screens: a stack picked up
    SND_PUT_DOWN,                             // item screens: a stack or one item put down
    SND_CHEST_OPEN,
    SND_CHEST_CLOSE,
    SND_CRAFT,
    SND_MENU_MOVE,                            // the menu marker moves
    SND_MENU_CHOOSE,                          // a menu entry is chosen
    SND_DEATH,                                // the death screen comes up
    NumSounds
};

// The material a block sounds like (its row of the block table); stone for
// values without a block of their own.
SoundMaterial BlockSoundMaterial(uint8_t value);

inline SoundId MaterialSound(SoundId kind, SoundMaterial material)
{
    return static_cast<SoundId>(kind + material);
}

// The file name of a sound without its ".wav": "hit_stone", "land", ...
const char* SoundFileName(SoundId id);
