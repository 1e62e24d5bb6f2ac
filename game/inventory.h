// The inventory screen (state 10) and the chest screen (state 11): the
// cursor, picking a stack up, moving single items, merging, swapping and
// deleting stacks, and how an open chest's cells travel between its record
// and cells 36..62.
#pragma once
#include <cstdint>

// The chest record shown in cells 36..62 while the chest screen is open:
// set when a chest opens, written back to when the screen closes.
extern uint8_t OpenChestRecord;

// One frame of the inventory or chest screen's keys, each gated by the
// 175 ms menu gate, in order: cursor moves, Space, Enter, Delete, and I or
// Esc back to play (the chest screen first writes its cells back). 0.
int32_t KeysInventory();

// Opens the chest screen on chest record `record`: its 27 cells are copied
// into cells 36..62 and written back to the same record when the screen
// closes. The caller has checked the menu gate.
void OpenChest(uint8_t record);
