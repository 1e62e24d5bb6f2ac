// The speed of one whole playing frame on the real SDL/OpenGL platform: the
// draw step of the playing screen (light volume, world pass, overlay) and
// the present, looking from the spawn of a fixed world at each rendering
// distance, batched and with one draw call per face; from the named views of
// the bench world; and frames right after a block is mined or put back.
//
// Without a display it runs itself again under its own Xvfb (xvfb-run) with
// Mesa's software renderer; scripts/bench_frame.sh always does, which is the
// set-up the game's speed is judged on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/redraw.h"
#include "bench/bench_world.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/device.h"
#include "render/occlusion.h"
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
    // Every frame timed is drawn whole, though the view stands still.
    SetDrawEveryFrame(true);
    PrepareLongOperationDevice();
    PreparePlayingDevice();

    if (!GenerateBenchWorld()) return false;
    NoteWorldGridMade();
    StandAtReferenceView();
    ChangeScreen(STATE_PLAYING);
    SetNewGameRunning(false);
    return true;
}

// The most memory the process has held, in MB (VmHWM): the world grid, the
// light volume and what the driver keeps add up here. 0 where /proc has none.
double PeakMemoryMB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(status);
    return kb / 1024;
}

// At rendering distance `ram`: the first frame at a new distance rebuilds
// the projection and fog and is not timed.
bool FirstFrameAt(int64_t ram)
{
    SetRenderDistance(static_cast<uint8_t>(ram));
    RequestProjection();
    bool ok = DrawD3DScene() >= 0;
    ClearPolygonCount();
    return ok;
}

// Times whole frames as they stand and reports what the last one drew.
void TimeFrames(benchmark::State& state, bool ready)
{
    const uint32_t callsBefore = DevQuadDrawCalls(), quadsBefore = DevQuadsSent();
    int32_t polygons = 0;
    for (auto _ : state) {
        if (!ready || DrawD3DScene() < 0) {
            state.SkipWithError("the draw step failed");
            break;
        }
        polygons = Polygons; // two a face, counted by the drawing, reset after every frame
        ClearPolygonCount();
    }
    state.counters["polygons"] = polygons;
    state.counters["hidden"] = OcclusionLastHidden(); // blocks the last frame left out
    state.counters["hidden_faces"] = OcclusionLastHiddenFaces(); // and faces of the blocks it drew
    state.counters["draw_calls"] =
        benchmark::Counter(static_cast<double>(DevQuadDrawCalls() - callsBefore), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = // handed to the driver a frame, after culling
        benchmark::Counter(static_cast<double>(DevQuadsSent() - quadsBefore), benchmark::Counter::kAvgIterations);
    state.counters["VmHWM_MB"] = PeakMemoryMB();
}

// Whole frames from the reference view at the rendering distance range(0).
// One call per face is the plain renderer: every face the world pass visits
// goes to GL, one call each, with no block left out as hidden.
void Frames(benchmark::State& state, bool oneCallPerFace)
{
    StandAtBenchView(VIEW_REFERENCE);
    DevSetOneCallPerFace(oneCallPerFace);
    SetOcclusionCulling(!oneCallPerFace);
    TimeFrames(state, FirstFrameAt(state.range(0)));
    DevSetOneCallPerFace(false);
    SetOcclusionCulling(true);
}

void BM_Frame(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_Frame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_FrameOneCallPerFace(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameOneCallPerFace)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Whole frames from the named view range(0) (bench/bench_world.h) at the
// rendering distance range(1), with hidden blocks left out (range(2) = 1)
// or not (0), for the figures side by side.
void BM_FrameView(benchmark::State& state)
{
    const BenchView& view = BenchViews[state.range(0)];
    state.SetLabel(view.name);
    StandAt(view);
    SetOcclusionCulling(state.range(2) != 0);
    TimeFrames(state, FirstFrameAt(state.range(1)));
    SetOcclusionCulling(true);
    StandAtBenchView(VIEW_REFERENCE);
}
BENCHMARK(BM_FrameView)
    ->ArgsProduct({benchmark::CreateDenseRange(0, NumBenchViews - 1, 1), {2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// The frame after a block changes: from the reference view at distance 4,
// the ground in reach is mined and the next frame drawn, then it is put back
// and the frame after drawn. Each iteration makes both edits; the time
// reported is that of one edit and its frame.
void BM_EditBlock(benchmark::State& state)
{
    StandAtBenchView(VIEW_REFERENCE);
    bool ok = FirstFrameAt(4);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const MinedBlock mined = MineBlockAt(ReachableX, ReachableY, ReachableZ);
        ok = ok && DrawD3DScene() >= 0;
        PlaceBack(mined);
        ok = ok && DrawD3DScene() >= 0;
        ClearPolygonCount();
        if (!ok) {
            state.SkipWithError("the draw step failed");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 2);
    }
    state.counters["VmHWM_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_EditBlock)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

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
