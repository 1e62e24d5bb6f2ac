// Saving and loading a world slot: the world of a fixed seed with a few
// chests, written through the temporary file, flushed and renamed, then read
// back, checked and decoded into the grid. Beside them the same work without
// the disk (runs encoded into a sink that drops them; runs decoded from the
// file already in memory) shows how much of each the disk takes.
// Counters: the file's size and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_world.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/headless/headless_control.h"
#include "save/worldfile.h"
#include "worldgen/newgame.h"

namespace {

// A folder for the slot files, made once and kept for the run.
const std::string& SlotFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/quarrow-bench-save-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made != nullptr ? made : "/tmp";
    }
    return folder;
}

// The world of the fixed seed, a player carrying things and three chests.
bool PrepareWorld()
{
    static bool ready = false;
    if (ready) return true;
    if (!GenerateBenchWorld()) return false;
    SetNumOfChests(3);
    for (int r = 0; r < 3; r++) {
        World[500 + r][101][500] = _WORLD{67, static_cast<uint8_t>(r)};
        for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, _INVENTORY{static_cast<uint8_t>(1 + c), 0, 9});
    }
    headless::SetExeDir(SlotFolder());
    ready = true;
    return true;
}

// A "VmHWM:"-style line of /proc/self/status in megabytes (0 if absent).
double StatusMB(const char* key)
{
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) return 0.0;
    char line[256];
    double mb = 0.0;
    while (fgets(line, sizeof line, status) != nullptr)
        if (strncmp(line, key, strlen(key)) == 0) mb = atof(line + strlen(key)) / 1024.0;
    fclose(status);
    return mb;
}

void MemoryCounters(benchmark::State& state, double before)
{
    state.counters["rss_before_MB"] = before;
    state.counters["peak_MB"] = StatusMB("VmHWM:");
}

int64_t SlotFileSize()
{
    struct stat info;
    const GamePath path = WorldFilePath(1);
    if (!path.ok || stat(path.text, &info) != 0) return 0;
    return info.st_size;
}

void BM_SaveGame(benchmark::State& state)
{
    if (!PrepareWorld()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    const double before = StatusMB("VmRSS:");
    for (auto _ : state) {
        Progress progress = MakeProgress(nullptr, 0);
        int error = 0;
        if (WriteWorldFiles(1, progress, error) != WORLD_DONE) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["file_MB"] = static_cast<double>(SlotFileSize()) / 1e6;
    MemoryCounters(state, before);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadGame(benchmark::State& state)
{
    if (!PrepareWorld()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    Progress first = MakeProgress(nullptr, 0);
    int error = 0;
    if (SlotFileSize() == 0 && WriteWorldFiles(1, first, error) != WORLD_DONE) {
        state.SkipWithError("the save failed");
        return;
    }
    const double before = StatusMB("VmRSS:");
    for (auto _ : state) {
        WorldFileData file;
        if (OpenWorldFile(1, file, error) != WORLD_DONE) {
            state.SkipWithError("the load failed");
            return;
        }
        Progress progress = MakeProgress(nullptr, 0);
        DecodeWorld(file.Bytes, file.Layout, progress);
        ApplyTail(file.Bytes, file.Layout);
        CloseWorldFile(file);
        benchmark::DoNotOptimize(World[500][100][500]);
    }
    state.counters["file_MB"] = static_cast<double>(SlotFileSize()) / 1e6;
    MemoryCounters(state, before);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->UseRealTime();

bool DropBytes(void*, const uint8_t*, size_t) { return true; }
bool DropAll(void*) { return true; }

// The save's pass over the grid alone.
void BM_EncodeWorld(benchmark::State& state)
{
    if (!PrepareWorld()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    const ByteSink sink = {DropBytes, DropAll, nullptr};
    for (auto _ : state) {
        Progress progress = MakeProgress(nullptr, 0);
        bool raw = false;
        EncodeWorld(sink, progress, raw);
    }
}
BENCHMARK(BM_EncodeWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load's check and decode alone, from the file already in memory.
void BM_DecodeWorld(benchmark::State& state)
{
    if (!PrepareWorld()) {
        state.SkipWithError("no memory for the grid");
        return;
    }
    Progress first = MakeProgress(nullptr, 0);
    int error = 0;
    WorldFileData file;
    if ((SlotFileSize() == 0 && WriteWorldFiles(1, first, error) != WORLD_DONE) ||
        OpenWorldFile(1, file, error) != WORLD_DONE) {
        state.SkipWithError("no world file");
        return;
    }
    for (auto _ : state) {
        WorldFileLayout layout;
        ScanWorldFile(file.Bytes, file.Size, layout);
        Progress progress = MakeProgress(nullptr, 0);
        DecodeWorld(file.Bytes, layout, progress);
        benchmark::DoNotOptimize(World[500][100][500]);
    }
    CloseWorldFile(file);
}
BENCHMARK(BM_DecodeWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
