// The inventory screen (and the chest screen, which shows the same cells
// with an open chest's above them): its keys and the way back into play.
#pragma once
#include <cstdint>

// I or Esc closes the screen and resumes play where it stopped.
int32_t KeysInventory();

// Opens the chest screen on chest record `record`: its 27 cells are copied
// into cells 36..62 and written back when the screen closes.
void OpenChest(uint8_t record);
