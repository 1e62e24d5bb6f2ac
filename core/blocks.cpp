/*
 * Turns a cell's value and options byte into what is shown of it (face pictures, facing, icon and
 * name), all read from its Blocks row. Rows give base pictures, and the Look code lets the options
 * byte or value override them. FacesOf and SideSlot call each other, but only across the
 * LOOK_FACING test, so they never loop. Bricks take their kind from options; kinds past BrickKinds
 * get the fallback faces, no icon and no name.
 */
#include "core/blocks.h"

BlockFaces FacesOf(uint8_t value, uint8_t options)
{
    const BlockRow& row = Blocks[value];
    BlockFaces f = {row.Bottom, row.Top, row.Sides, row.Overlay};
    switch (row.Look) {
    case LOOK_GRASS:
        if (options == OptionsGrass) f = {row.Bottom, int16_t{SLOT_GRASS_TOP}, int16_t{SLOT_GRASS_SIDE}, row.Overlay};
        break;
    case LOOK_ON_ROCK:
        // Found in soil, an ore sits in dirt.
        if (options != OptionsOnRock) f.Bottom = f.Top = f.Sides = SLOT_DIRT;
        break;
    // A furnace with options 0 faces -z, so its sides show Front; while FACING_NONE they stay
    // plain.
    case LOOK_FACING: f.Sides = SideSlot(value, options, FACING_NEG_Z); break;
    case LOOK_KIND: f.Bottom = f.Top = f.Sides = options < BrickKinds ? Bricks[options].Slot : int16_t{SLOT_FALLBACK}; break;
    default: break;
    }
    return f;
}

uint8_t FacingOf(uint8_t value, uint8_t options)
{
    const BlockRow& row = Blocks[value];
    switch (row.FacingKept) {
    case FACING_KEPT_IN_OPTIONS: return options;
    // Chest 69 gives 69 - 67 = 2, FACING_POS_X.
    case FACING_KEPT_IN_VALUE: return static_cast<uint8_t>(value - row.FacingFirst);
    default: return FACING_NONE;
    }
}

int16_t SideSlot(uint8_t value, uint8_t options, uint8_t facing)
{
    const BlockRow& row = Blocks[value];
    if (row.Look != LOOK_FACING) return FacesOf(value, options).Sides;
    return FacingOf(value, options) == facing ? row.Front : row.Sides;
}

bool HasSeveralPictures(uint8_t value)
{
    const BlockRow& row = Blocks[value];
    return row.Look == LOOK_FACING || row.Look == LOOK_ON_ROCK || row.Overlay != SLOT_NONE || row.Top != row.Bottom ||
           row.Sides != row.Bottom;
}

int16_t IconOf(uint8_t value, uint8_t options)
{
    if (Blocks[value].Look == LOOK_KIND) return options < BrickKinds ? Bricks[options].Slot : int16_t{SLOT_NONE};
    return Blocks[value].Icon;
}

const char* BlockName(uint8_t value, uint8_t options, bool italian)
{
    const char* en = Blocks[value].English;
    const char* it = Blocks[value].Italian;
    if (Blocks[value].Look == LOOK_KIND) {
        if (options >= BrickKinds) return nullptr;
        en = Bricks[options].English;
        it = Bricks[options].Italian;
    }
    return italian ? it : en;
}
