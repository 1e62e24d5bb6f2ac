// The speed of one whole playing frame on the real SDL/OpenGL platform: the
// draw step of the playing screen (light volume, world pass, overlay) and
// the present, looking from the spawn of a fixed world at each rendering
// distance, batched and with one draw call per face.
//
// Without a display it runs itself again under its own Xvfb (xvfb-run) with
// Mesa's software renderer; scripts/bench_frame.sh always does, which is the
// set-up the game's speed is judged on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "bench/bench_world.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/device.h"
#include "render/geometry.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

namespace {


// The game after start-up and a new game of the fixed seed: the device
// states a new game sets, the world, and the player just landed at the
// spawn, looking north and level, at the day time a new game starts with.
bool StartGame()
{
    if (StartUp() < 0 || InitMesh() < 0) return false;
    PrepareLongOperationDevice();
    PreparePlayingDevice();

    if (!GenerateBenchWorld()) return false;
    IfFirstTime = 0;
    StandAtReferenceView();
    State = STATE_PLAYING;
    Init = 0;
    return true;
}

// Whole frames at the rendering distance range(0). The first frame at a new
// distance rebuilds the projection and fog and is not timed.
void Frames(benchmark::State& state, bool oneCallPerFace)
{
    RAM = static_cast<uint8_t>(state.range(0));
    CreateProj = 1;
    DevSetOneCallPerFace(oneCallPerFace);
    bool ok = DrawD3DScene() >= 0;
    Polygons = 0;
    const uint32_t callsBefore = DevQuadDrawCalls();
    int32_t polygons = 0;
    for (auto _ : state) {
        if (!ok || DrawD3DScene() < 0) {
            state.SkipWithError("the draw step failed");
            break;
        }
        polygons = Polygons; // two a face, counted by the drawing, reset after every frame
        Polygons = 0;
    }
    DevSetOneCallPerFace(false);
    state.counters["polygons"] = polygons;
    state.counters["draw_calls"] =
        benchmark::Counter(static_cast<double>(DevQuadDrawCalls() - callsBefore), benchmark::Counter::kAvgIterations);
}

void BM_Frame(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_Frame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_FrameOneCallPerFace(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameOneCallPerFace)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Runs this program again on a display of its own when there is none.
void NeedDisplay(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if ((display != nullptr && *display != '\0') || std::getenv("QUARROW_BENCH_OWN_XVFB") != nullptr) return;
    setenv("QUARROW_BENCH_OWN_XVFB", "1", 1); // once: if Xvfb gives no display, fail below
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The path itself: /proc/self/exe would name xvfb-run's shell by then.
    static char self[4096];
    PlatformExePath(self, sizeof self);
    if (self[0] == '\0') return;
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1024x768x24 -nolisten tcp"), self};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "no display, and xvfb-run could not be started: install xvfb\n");
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    NeedDisplay(argc, argv);
    // Measure the work of a frame, not the wait for the display's refresh
    // (Mesa's software renderer has none to wait for).
    if (std::getenv("LIBGL_ALWAYS_SOFTWARE") == nullptr) setenv("vblank_mode", "0", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!StartGame()) {
        std::fprintf(stderr, "the window, the device or the world could not be made\n");
        ReleaseD3D();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseD3D();
    FreeWorld();
    return 0;
}
