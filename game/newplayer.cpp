/*
 * Resets the player for a new game: no target, first cell selected, overlay shown, two starting
 * tools, set vitals and the first recipe.
 */
#include "game/newplayer.h"

#include "core/catalogue.h"
#include "core/state.h"

void ResetPlayer()
{
    ClearTarget();
    SelectCell(0);
    ShowOverlay(1);
    // Cells are cleared before the two tools are set, so clearing cannot erase them.
    ClearCells();
    SetCell(0, _INVENTORY{ID_WOODEN_AXE, 0, 1});
    SetCell(1, _INVENTORY{ID_WOODEN_PICKAXE, 0, 1});
    SetVitals({10, 10, 5, 5, 3, 3, 0, 0, 0});
    SetSelectedRecipe(0);
}
