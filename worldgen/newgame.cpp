/*
 * Runs the world generator's passes in a fixed order from the shared random stream, and sets the
 * new game's camera, chest count and time of day.
 */
#include "worldgen/newgame.h"

#include "core/catalogue.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "worldgen/daycycle.h"
#include "worldgen/ores.h"
#include "worldgen/terrain.h"
#include "worldgen/vegetation.h"

int32_t GenerateWorld(Progress& progress, uint32_t version)
{
    // Any nonzero status ends generation at once and is returned unchanged.
    if (int32_t status = ClearSky(progress)) return status;
    ChooseTileKinds();
    // Tiles are built in a fixed order because each draws from the one stream.
    for (int b = 0; b < 5; b++)
        for (int c = 0; c < 5; c++)
            if (int32_t status = BuildTile(b, c, progress)) return status;
    if (int32_t status = PlantVegetation(progress)) return status;
    PlacePocketsAfterTrees(version);
    return PROGRESS_GO_ON;
}

int ColumnTop(int x, int z)
{
    // Scans downward from the second-highest layer, so the first non-air cell found is the top.
    for (int y = WorldSizeY - 2; y >= 0; y--)
        if (World[x][y][z].BlockValue != ID_AIR) return y;
    return -1;
}

int SpawnHeight() { return ColumnTop(500, 500); }

void ResetNewWorld()
{
    PlaceCamera(500.0f, yTransCamera, 500.0f);
    SetNumOfChests(0);
    SetDayTime(180, 0);
    RefreshDaylight();
}
