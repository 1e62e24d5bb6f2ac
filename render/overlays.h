// The marks on the targeted block: its outline, and the cracks of the
// mining in progress, which also stop the mining when the player no longer
// aims at the same block with the same tool.
#pragma once
#include <cstdint>

// 1 draws the outline as solid faces; nothing in the game changes it.
extern uint8_t WireFrame;

// Outlines the selected block with a wireframe box 1.005 wide (0.5 around a torch). 0.
int32_t CreateSelectedBlock();
// Darkens the mined block with crack stage `Breaking`, or sets `IsMining`
// to 0 when the block aimed at, the cell in the hand or the block's value
// changed since the last input step. 0.
int32_t CreateMining();
