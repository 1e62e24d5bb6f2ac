// The speed of a new world and of the per-frame light volume.
#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "core/catalogue.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/light.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

namespace {

void Generate(int32_t seed)
{
    SetSeed(seed);
    QSrand(static_cast<uint32_t>(seed));
    Progress progress = MakeProgress(nullptr, 0);
    GenerateWorld(progress);
}

// The whole generator on a grid that is already allocated (and touched).
void BM_NewWorld(benchmark::State& state)
{
    if (!AllocWorld()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    for (auto _ : state) {
        Generate(BenchSeed);
        benchmark::DoNotOptimize(World[500][100][500]);
    }
}
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// A slab of 62 x 62 x 62 torches centred on the camera's cell: at distance 4
// it fills the torch list to its capacity, as a crafted save can.
constexpr int SlabSide = 62;
static_assert(SlabSide * SlabSide * SlabSide == MaxTorchBlock, "the slab fills the torch list exactly");

// One frame's light volume at each rendering distance (first argument),
// standing at the spawn of a fixed world at noon with nothing in the hand;
// with the second argument 1 inside a torch slab. The slab's cells are put
// back afterwards: other benchmarks share the grid.
void BM_CreateLight(benchmark::State& state)
{
    static bool generated = false;
    if (!generated) {
        if (!AllocWorld()) {
            state.SkipWithError("no memory for the grid");
            return;
        }
        Generate(BenchSeed);
        generated = true;
    }
    SetRenderDistance(static_cast<uint8_t>(state.range(0)));
    SetDayTime(0, SubDayTime);
    SetTimeLuminance(DayLuminance(DayTime));
    PlaceCamera(500.0f, static_cast<float>(SpawnHeight()) + 1.9001f, 500.0f);
    SelectCell(0);
    SetCell(0, _INVENTORY{0, 0, 0});

    const bool slab = state.range(1) != 0;
    const int x0 = 500 - SlabSide / 2, z0 = 500 - SlabSide / 2;
    int y0 = static_cast<int>(yTransCamera) - SlabSide / 2;
    y0 = y0 < 0 ? 0 : y0 + SlabSide > WorldSizeY ? WorldSizeY - SlabSide : y0;
    static _WORLD saved[SlabSide][SlabSide][SlabSide];
    if (slab)
        for (int i = 0; i < SlabSide; i++)
            for (int y = 0; y < SlabSide; y++)
                for (int k = 0; k < SlabSide; k++) {
                    saved[i][y][k] = World[x0 + i][y0 + y][z0 + k];
                    World[x0 + i][y0 + y][z0 + k] = _WORLD{ID_TORCH, 0};
                }

    for (auto _ : state) {
        CreateLight();
        uint8_t lit = Luminance[lRAM][100][lRAM];
        benchmark::DoNotOptimize(lit);
    }
    state.counters["torches"] = NumTorchBlock;

    if (slab)
        for (int i = 0; i < SlabSide; i++)
            for (int y = 0; y < SlabSide; y++)
                for (int k = 0; k < SlabSide; k++) World[x0 + i][y0 + y][z0 + k] = saved[i][y][k];
}
BENCHMARK(BM_CreateLight)
    ->ArgNames({"distance", "slab"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0}})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
