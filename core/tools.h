// What can be mined with what: for every block, the tool class it needs,
// its resistance and the tool level it requires (the block table's mining
// rows); for every tool, its speed and level (the table's tool rows).
// Filled once at start-up.
#pragma once
#include <cstdint>

#include "core/blocks.h"

// Filled once at start-up (SetupBlockResistance, SetupToolSettings), then only read.
extern const _RESISTANCE (&BlockResistance)[256]; // by block identifier
extern const _TOOL (&ToolSettings)[256];          // by item identifier

// Each clears its table and writes its rows; 0.
int32_t SetupBlockResistance();
int32_t SetupToolSettings();

// Whether the block `block` can be mined with the item `tool` in the hand.
bool CanMine(uint8_t block, uint8_t tool);
// Milliseconds to mine `block` with `tool` (only meaningful when CanMine).
float MiningTime(uint8_t block, uint8_t tool);
