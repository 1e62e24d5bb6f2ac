// The CPU side of a playing frame on the recording device (recording off):
// the view and frustum, the targeting, the camera, the light volume and the
// world pass.
#include <benchmark/benchmark.h>

#include "bench/bench_drawing.h"
#include "bench/bench_world.h"
#include "core/random.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "game/targeting.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/geometry.h"
#include "render/light.h"
#include "render/world.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

namespace {

// The reference view: the world of a fixed seed, the player landed at the
// spawn, heading 0, pitch 0, day time 180.
bool ReferenceView()
{
    static bool ready = false;
    if (ready) return true;
    if (!PrepareBenchDrawing()) return false;
    StandAtReferenceView();
    ready = true;
    return true;
}

// Times the CPU side of frames as the camera stands, and reports the faces
// the last one drew.
void TimeWorldPass(benchmark::State& state)
{
    int32_t faces = 0;
    for (auto _ : state) faces = PlayingFramePass();
    state.counters["faces"] = faces;
}

void BM_WorldPass(benchmark::State& state)
{
    if (!ReferenceView()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    SetRenderDistance(static_cast<uint8_t>(state.range(0)));
    RequestProjection();
    TimeWorldPass(state);
}
BENCHMARK(BM_WorldPass)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same from each named view of the bench world (bench/bench_world.h) at
// distance 4: the game's own work of a frame there, without the driver's.
void BM_WorldPassView(benchmark::State& state)
{
    if (!ReferenceView()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    const BenchView& view = BenchViews[state.range(0)];
    state.SetLabel(view.name);
    StandAt(view);
    SetRenderDistance(4);
    RequestProjection();
    TimeWorldPass(state);
    StandAtReferenceView();
}
BENCHMARK(BM_WorldPassView)->DenseRange(0, NumBenchViews - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The targeting step alone: the blocks within reach, not the view box.
void BM_FindTarget(benchmark::State& state)
{
    if (!ReferenceView()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    SetRenderDistance(0);
    SetupView();
    for (auto _ : state) FindTarget();
}
BENCHMARK(BM_FindTarget)->Unit(benchmark::kMicrosecond);

} // namespace
