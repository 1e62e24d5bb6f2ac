// The block and item catalogue: every identifier's name in the current
// language and the classification predicates the gameplay rules consult,
// all read from the block table.
#pragma once
#include <cstdint>

#include "core/blocks.h"
#include "core/world.h"

// Writes the name of `cell` in the current language (Italian when Lang is 1)
// into `text` (at least 23 bytes); the empty string for unnamed identifiers.
// Always 0.
int32_t GetStringFromID(_WORLD cell, char* text);

uint8_t IsAnItem(uint8_t id);
uint8_t IsASword(uint8_t id);
uint8_t IsAPickaxe(uint8_t id);
uint8_t IsAnAxe(uint8_t id);
uint8_t IsBlockTransparent(uint8_t id);
uint8_t IsBlockNonCube(uint8_t id);
