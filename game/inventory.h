// The inventory screen (and the chest screen, which shows the same cells
// with an open chest's above them): its keys and the way back into play.
#pragma once
#include <cstdint>

// I or Esc closes the screen and resumes play where it stopped.
int32_t KeysInventory();
