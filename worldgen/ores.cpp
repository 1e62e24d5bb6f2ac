#include "worldgen/ores.h"

#include <cstdint>

#include "core/catalogue.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "worldgen/newgame.h"

// Raise it with the passes below, or with any other change to what a seed
// makes (worldgen/newgame.h).
const uint32_t WorldGeneratorVersion = 1;

// One row per pass, in the order they are placed. A new ore goes at the
// end, after the trees: every cell that is not its own stays as it was.
const PocketPass PocketPasses[] = {
    {ID_GRAVEL, 2 * 1440, 2 * 1640, EXTRA_NONE, false, 4, false, PASS_WITH_TILE},
    {ID_COAL, 2 * 1960, 2 * 900, EXTRA_NONE, false, 4, true, PASS_WITH_TILE},
    {ID_SCHEELITE, 2 * 640, 2 * 440, EXTRA_NONE, false, 3, true, PASS_WITH_TILE},
    {ID_PETROLEUM, 2 * 810, 2 * 1010, EXTRA_NONE, false, 3, true, PASS_WITH_TILE},
    {ID_CUPRITE, 2 * 1000, 2 * 900, EXTRA_NONE, false, 4, true, PASS_WITH_TILE},
    {ID_QUARTZ, 2 * 490, 2 * 300, EXTRA_NONE, false, 3, true, PASS_WITH_TILE},
    {ID_HEMATITE, 2 * 810, 2 * 740, EXTRA_NONE, false, 4, true, PASS_WITH_TILE},
    {ID_CEMENTITE, 2 * 490, 2 * 440, EXTRA_NONE, false, 3, true, PASS_WITH_TILE},
    {ID_ARGENTITE, 2 * 360, 2 * 500, EXTRA_NONE, false, 3, true, PASS_WITH_TILE},
    {ID_GOLD_ORE, 250, 440, EXTRA_NONE, true, 3, false, PASS_WITH_TILE},
    {ID_SPERRYLITE, 160, 250, EXTRA_NONE, true, 3, false, PASS_WITH_TILE},
    {ID_SAPPHIRE, 122, 150, EXTRA_WOODLAND, true, 3, false, PASS_WITH_TILE},
    {ID_RUBY, 90, 100, EXTRA_NONE, true, 3, false, PASS_WITH_TILE},
    {ID_EMERALD, 62, 75, EXTRA_WOODLAND, true, 3, false, PASS_WITH_TILE},
    {ID_DIAMOND, 40, 70, EXTRA_DESERT, true, 3, false, PASS_WITH_TILE},
};
const int NumPocketPasses = static_cast<int>(sizeof PocketPasses / sizeof PocketPasses[0]);

namespace {

// Fills one box with the pass's block. Open space and what grows are
// never replaced, so caves stay open and plants whole.
void FillPocket(const PocketPass& pass, int x, int y, int z, int sx, int sy, int sz)
{
    for (int i = x; i < x + sx; i++) {
        const int fx = FoldIndex(i);
        for (int j = y; j < y + sy; j++) {
            if (j > WorldSizeY - 1) continue;
            for (int k = z; k < z + sz; k++) {
                _WORLD& cell = World[fx][j][FoldIndex(k)];
                const uint8_t v = cell.BlockValue;
                if (v == ID_AIR || v == ID_LEAVES || v == ID_RAW_WOOD || v == ID_CACTUS) continue;
                if (!pass.soil)
                    cell.BlockOptions = 0;
                else if (v == ID_DIRT || v == ID_SAND)
                    cell.BlockOptions = 1;
                cell.BlockValue = pass.block;
            }
        }
    }
}

// One pass over tile (b, c).
void PlacePass(const PocketPass& pass, int b, int c)
{
    const bool desert = Biome[5 * b + c] == 1;
    int attempts = desert ? pass.desert : pass.woodland;
    if (pass.extra == EXTRA_WOODLAND) {
        bool extra = QRand() % 5 < 2;
        if (!desert && extra) attempts++;
    } else if (pass.extra == EXTRA_DESERT && desert) {
        if (QRand() % 5 < 2) attempts++;
    }
    for (int n = 0; n < attempts; n++) {
        int x = QRand() % 200 + 200 * b;
        int y = pass.deep ? QRand() % 200 / 4 : QRand() % 97;
        int z = QRand() % 200 + 200 * c;
        int sx = QRand() % pass.sizes + 1;
        int sy = QRand() % pass.sizes + 1;
        int sz = QRand() % pass.sizes + 1;
        FillPocket(pass, x, y, z, sx, sy, sz);
    }
}

} // namespace

void PlacePockets(int b, int c)
{
    for (int p = 0; p < NumPocketPasses; p++)
        if (PocketPasses[p].time == PASS_WITH_TILE) PlacePass(PocketPasses[p], b, c);
}

void PlacePocketsAfterTrees(uint32_t version)
{
    for (int p = 0; p < NumPocketPasses; p++) {
        if (PocketPasses[p].time != PASS_AFTER_TREES || PocketPasses[p].since > version) continue;
        for (int b = 0; b < 5; b++)
            for (int c = 0; c < 5; c++) PlacePass(PocketPasses[p], b, c);
    }
}
