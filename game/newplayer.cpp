#include "game/newplayer.h"

#include <cstring>

#include "core/catalogue.h"
#include "core/state.h"

void ResetPlayer()
{
    SelectedBlock[0] = SelectedBlock[1] = SelectedBlock[2] = -1.0f;
    SelectedCell = 0;
    DrawSprite = 1;
    memset(Cells, 0, sizeof Cells);
    Cells[0] = _INVENTORY{ID_WOODEN_AXE, 0, 1};
    Cells[1] = _INVENTORY{ID_WOODEN_PICKAXE, 0, 1};
    MaxHP = HP = 10;
    MaxFP = FP = 5;
    MaxBP = BP = 3;
    SP = Stars = Coins = 0;
    SelectedRecipe = 0;
}
