// Crafting: which recipes the player can make right now (by hand, or near
// a workbench, furnace or anvil), the selection in the list and the craft.
#pragma once
#include <cstdint>

// The playing state's recipe step while the panel is on: the list rebuilt,
// Up and Down move the selection, Enter crafts.
void KeysRecipes();
