/*
 * Answers the catalogue queries by reading the row of the Blocks table for an identifier: its name
 * through BlockName, and its item, tool class, see-through and non-cube flags.
 */
#include "core/catalogue.h"

#include <cstring>

#include "core/state.h"

int32_t GetStringFromID(_WORLD cell, char* text)
{
    const char* name = BlockName(cell.BlockValue, cell.BlockOptions, Lang == 1);
    // A null name is copied as an empty string, so `text` always ends up holding a terminated
    // string.
    strcpy(text, name != nullptr ? name : "");
    return 0;
}

uint8_t IsAnItem(uint8_t id) { return Blocks[id].Item; }

uint8_t IsASword(uint8_t id) { return Blocks[id].Tool == TOOL_CLASS_SWORD ? 1 : 0; }

uint8_t IsAPickaxe(uint8_t id) { return Blocks[id].Tool == TOOL_CLASS_PICKAXE ? 1 : 0; }

uint8_t IsAnAxe(uint8_t id) { return Blocks[id].Tool == TOOL_CLASS_AXE ? 1 : 0; }

uint8_t IsBlockTransparent(uint8_t id) { return Blocks[id].SeeThrough; }

uint8_t IsBlockNonCube(uint8_t id) { return Blocks[id].NonCube; }
