// Mining with the left button and placing with the right: the tool rule,
// the crack stages, collecting into the inventory, chests and torches that
// come off with their block, and the facings of placed furnaces, chests
// and torches.
#pragma once
#include <cstdint>

#include "core/world.h"

// Written by mining alone; `IsMining` and `Breaking` (core/state.h, read by
// the crack drawing) too. ResetMiningState puts them back as at start-up.
extern const int32_t& MineFirstTime; // when the current mining began
extern const int32_t& MineTime;      // milliseconds mined so far
extern const uint8_t& BrokenBlock;   // 1 in the frame the block breaks
extern const _WORLD& WldTmp;         // the mined cell, then the item it yields
extern const uint8_t& LastSelectedCell;       // hot-bar cell held when mining was last checked
extern const uint8_t& LastSelectedBlockValue; // value of the block mined then
extern const float (&LastSelectedBlock)[3];     // its position, x and z wrapped into 0..999

// Mining as at start-up: nothing being mined, no crack.
void ResetMiningState();

// The playing state's left-button step: mines the targeted block while the
// button stays on it with the same hot-bar cell.
void MineBlock();
// Before a playing frame is drawn, on the target just found: mining stops
// when the player aims at another block, holds another hot-bar cell, or the
// block changed since the last input step.
void StopMiningOffTarget();
// The playing state's right-button step: places the held block next to the
// targeted face, or opens the targeted chest.
void PlaceBlock();

// The item a broken block yields.
_WORLD MinedItem(_WORLD cell);
// Puts `count` torches back: onto torch stacks with room first, the rest
// into the first empty cell; what finds no place is lost.
void ReturnTorches(int count);
// Removes chest record `record` and its contents: later records move down
// and every chest block naming one of them is lowered with it.
void RemoveChestRecord(uint8_t record);

// The block mining last looked at (x, y, z; its value; the hot-bar cell held
// then), as if mining had gone on there since `began`, set by hand.
void SetLastMined(float x, float y, float z, uint8_t value, uint8_t cell);
void SetMiningClock(int32_t began);
