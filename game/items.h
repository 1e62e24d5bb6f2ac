// The stacking rule every automatic insertion follows (mining, torches
// coming off, crafting): the player's 36 cells, never the chest's.
#pragma once
#include <cstdint>

constexpr int PlayerCells = 36; // cells 0..35: the hot-bar and the inventory rows

// One item into the first of cells 0..35 holding the same value and options
// below MaxStack, else into the first empty one. False when it found no
// place (the item is lost).
bool AddItem(uint8_t value, uint8_t options);

// Empty cells among the player's 36.
uint8_t CountFreeCells();

// Clears a cell to value, options and quantity 0.
void ClearCell(int cell);
