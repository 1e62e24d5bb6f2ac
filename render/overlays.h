// The marks on the targeted block: its outline, and the cracks of the
// mining in progress.
#pragma once
#include <cstdint>

// 1 draws the outline as solid faces; nothing in the game changes it.
extern const uint8_t& WireFrame;

// Outlines the selected block with a wireframe box 1.005 wide (0.5 around a torch). 0.
int32_t CreateSelectedBlock();
// Darkens the mined block with crack stage `Breaking` (mining has already
// stopped when the player no longer aims at it). 0.
int32_t CreateMining();
