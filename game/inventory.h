// The inventory screen (state 10) and the chest screen (state 11): the
// cursor, picking a stack up, moving single items, merging, swapping and
// deleting stacks, and how an open chest's cells travel between its record
// and cells 36..62.
#pragma once
#include <cstdint>

// Written by the item screens alone; ResetInventoryState puts them back as
// at start-up.
// The chest record shown in cells 36..62 while the chest screen is open:
// set when a chest opens, written back to when the screen closes.
extern const uint8_t& OpenChestRecord;
extern const uint8_t& Inventory;     // cursor of the inventory and chest screens
extern const uint8_t& SelInventory;  // picked-up cell, 255 for none
extern const uint8_t& IsSelInv;      // 1 while a cell is picked up
// How far the pad's throw-away hold on the cell under the cursor has gone,
// 0 (none) to 255 (thrown): the screen shows it growing over the cell.
extern const uint8_t& ThrowHold;
// The pad throws a stack away only held this long: one press destroys nothing.
constexpr int32_t ThrowHoldMs = 600;

// The item screens as at start-up: cursor on cell 0, nothing picked up.
void ResetInventoryState();

// One frame of the inventory or chest screen's keys, each gated by the
// 175 ms menu gate, in order: cursor moves, Space, Enter, Delete, and I or
// Esc back to play (the chest screen first writes its cells back). 0.
int32_t KeysInventory();

// Opens the inventory screen from play (I): the cursor on the held cell,
// nothing picked up. The caller has checked the menu gate.
void OpenInventory();

// Opens the chest screen on chest record `record`: its 27 cells are copied
// into cells 36..62 and written back to the same record when the screen
// closes. The caller has checked the menu gate.
void OpenChest(uint8_t record);

// The item screens' cursor, the picked-up cell (255 for none) and the open
// chest's record, set by hand.
void SetItemCursor(uint8_t cell);
void SetPickedCell(uint8_t cell);
void SetOpenChestRecord(uint8_t record);
