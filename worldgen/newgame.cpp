#include "worldgen/newgame.h"

#include <cstring>

#include "core/catalogue.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "worldgen/daycycle.h"
#include "worldgen/terrain.h"
#include "worldgen/vegetation.h"

int32_t GenerateWorld(Progress& progress)
{
    if (int32_t status = ClearSky(progress)) return status;
    ChooseTileKinds();
    for (int b = 0; b < 5; b++)
        for (int c = 0; c < 5; c++)
            if (int32_t status = BuildTile(b, c, progress)) return status;
    return PlantVegetation(progress);
}

int ColumnTop(int x, int z)
{
    for (int y = WorldSizeY - 2; y >= 0; y--)
        if (World[x][y][z].BlockValue != ID_AIR) return y;
    return -1;
}

int SpawnHeight() { return ColumnTop(500, 500); }

void ResetPlayer()
{
    xTransCamera = 500.0f;
    zTransCamera = 500.0f;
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
    NumOfChests = 0;
    SelectedRecipe = 0;
    DayTime = 180;
    SubDayTime = 0;
    RefreshDaylight();
}
