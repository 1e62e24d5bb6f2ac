// Shared world files: the changed cells of play, as a player leaves them
// (tunnels two cells high, stairs down, rooms dug out, walls and torches
// put up, in a few places they keep coming back to), written and read back.
// Counters: the file's bytes and bytes per changed cell. An hour of play
// is about 1,200 cells and should share in 64 KB; 100,000 cells in 1 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include <unistd.h>

#include <string>

#include "app/saveload.h"
#include "app/session.h"
#include "app/sharing.h"
#include "app/worldchanges.h"
#include "bench/bench_world.h"
#include "core/blocks.h"
#include "platform/headless/headless_control.h"
#include "save/journal.h"
#include "save/worldfile.h"
#include "worldgen/newgame.h"
#include "core/state.h"
#include "save/sharedworld.h"
#include "save/worldformat.h"

namespace {

struct Digger {
    std::map<uint32_t, _WORLD> changed;
    size_t goal;
    bool Full() const { return changed.size() >= goal; }
    void Set(int x, int y, int z, _WORLD cell)
    {
        if (Full()) return;
        x = std::clamp(x, 0, WorldSizeX - 1);
        y = std::clamp(y, 2, WorldSizeY - 10);
        z = std::clamp(z, 0, WorldSizeZ - 1);
        changed[CellIndex(x, y, z)] = cell;
    }
};

// `edits` changed cells around `areas` places, the farther apart the more
// places there are; the same cells for the same arguments.
SharedWorld PlayedWorld(size_t edits, int areas, uint32_t seed)
{
    std::mt19937 random(seed);
    auto roll = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    const int spread = std::min(450, 40 + 12 * areas);
    struct Place {
        int x, y, z;
    };
    std::vector<Place> places;
    for (int a = 0; a < areas; a++)
        places.push_back({500 + roll(-spread, spread), roll(60, 110), 500 + roll(-spread, spread)});

    Digger dig{{}, edits};
    const _WORLD air{ID_AIR, 0};
    const uint8_t built[] = {ID_COBBLE, ID_PLANKS, ID_GLASS, ID_BRICKS, ID_DIRT};
    while (!dig.Full()) {
        const Place& at = places[random() % places.size()];
        int x = at.x + roll(-8, 8), y = at.y + roll(-4, 4), z = at.z + roll(-8, 8);
        for (int segment = roll(5, 15); segment > 0 && !dig.Full(); segment--) {
            const int dir = roll(0, 3);
            const int dx = dir == 0 ? 1 : dir == 1 ? -1 : 0, dz = dir == 2 ? 1 : dir == 3 ? -1 : 0;
            const int kind = roll(0, 99);
            if (kind < 60) { // a tunnel, a torch now and then
                for (int n = roll(4, 24); n > 0; n--, x += dx, z += dz) {
                    dig.Set(x, y, z, air);
                    dig.Set(x, y + 1, z, air);
                    if (n % 8 == 0) dig.Set(x, y + 1, z, _WORLD{ID_TORCH, static_cast<uint8_t>(roll(1, 4))});
                }
            } else if (kind < 75) { // stairs down
                for (int n = roll(4, 12); n > 0; n--, x += dx, z += dz, y--)
                    for (int h = 0; h < 3; h++) dig.Set(x, y + h, z, air);
            } else if (kind < 90) { // a room
                const int w = roll(3, 6), h = roll(3, 4), d = roll(3, 6);
                for (int i = 0; i < w; i++)
                    for (int j = 0; j < h; j++)
                        for (int k = 0; k < d; k++) dig.Set(x + i, y + j, z + k, air);
            } else { // a wall
                const uint8_t value = built[random() % sizeof built];
                const uint8_t options = value == ID_BRICKS ? static_cast<uint8_t>(roll(0, 3)) : 0;
                const int h = roll(1, 3);
                for (int n = roll(3, 10); n > 0; n--, x += dx, z += dz)
                    for (int j = 0; j < h; j++) dig.Set(x, y + j, z, _WORLD{value, options});
            }
        }
    }

    SharedWorld world;
    world.GeneratorVersion = 1;
    world.Seed = 1700000000;
    snprintf(world.Card.Name, sizeof world.Card.Name, "%s", "La cava");
    world.Card.Created = 1700000000;
    world.Card.LastPlayed = 1700003600;
    world.Card.PlaySeconds = 3600;
    for (const auto& cell : dig.changed) {
        world.Positions.push_back(cell.first);
        world.Cells.push_back(cell.second);
    }
    // A player with two chests filled.
    SetNumOfChests(2);
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, _INVENTORY{ID_COBBLE, 0, static_cast<uint8_t>(c + 1)});
    PlaceCamera(500.5f, 101.9f, 500.5f);
    uint8_t tail[MaxTailBytes];
    world.Tail.assign(tail, tail + EncodeTail(tail));
    return world;
}

void Encode(benchmark::State& state, size_t edits, int areas)
{
    const SharedWorld world = PlayedWorld(edits, areas, 20240611);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        EncodeSharedWorld(world, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    SharedWorld back;
    if (DecodeSharedWorld(bytes.data(), bytes.size(), 1, back) != SHARED_OK || back.Positions != world.Positions) {
        state.SkipWithError("the file does not read back");
        return;
    }
    state.counters["edits"] = static_cast<double>(world.Positions.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["bytes_per_edit"] = static_cast<double>(bytes.size()) / static_cast<double>(world.Positions.size());
}

void BM_ShareEncodeHour(benchmark::State& state) { Encode(state, 1200, 4); }
BENCHMARK(BM_ShareEncodeHour)->Unit(benchmark::kMicrosecond);

void BM_ShareEncode100k(benchmark::State& state) { Encode(state, 100000, 40); }
BENCHMARK(BM_ShareEncode100k)->Unit(benchmark::kMillisecond);

// The worst a player could do to the coding: 100,000 cells strewn over the
// whole grid, a third of them built, none beside another.
void BM_ShareEncode100kScattered(benchmark::State& state)
{
    SharedWorld world = PlayedWorld(0, 1, 1);
    std::mt19937 random(7);
    std::map<uint32_t, _WORLD> changed;
    while (changed.size() < 100000)
        changed[static_cast<uint32_t>(random() % static_cast<uint32_t>(WorldCells))] =
            random() % 3 == 0 ? _WORLD{ID_COBBLE, 0} : _WORLD{ID_AIR, 0};
    for (const auto& cell : changed) {
        world.Positions.push_back(cell.first);
        world.Cells.push_back(cell.second);
    }
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        EncodeSharedWorld(world, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["bytes_per_edit"] = static_cast<double>(bytes.size()) / static_cast<double>(world.Positions.size());
}
BENCHMARK(BM_ShareEncode100kScattered)->Unit(benchmark::kMillisecond);

void BM_ShareDecode100k(benchmark::State& state)
{
    const SharedWorld world = PlayedWorld(100000, 40, 20240611);
    std::vector<uint8_t> bytes;
    EncodeSharedWorld(world, bytes);
    for (auto _ : state) {
        SharedWorld back;
        if (DecodeSharedWorld(bytes.data(), bytes.size(), 1, back) != SHARED_OK) {
            state.SkipWithError("the file does not read back");
            return;
        }
        benchmark::DoNotOptimize(back.Positions.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ShareDecode100k)->Unit(benchmark::kMillisecond);

// --- The game's side: a backup on each Save, a share, an open ------------------

// The bench world in the grid with `edits` cells of play changed, noted as
// play notes them, in slot 1 of a folder kept for the run; the stamp of its
// world file.
bool PlayedBenchWorld(size_t edits, WorldFileStamp& stamp)
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/quarrow-bench-share-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) return false;
        folder = made;
        headless::SetExeDir(folder);
    }
    if (!GenerateBenchWorld()) return false;
    const SharedWorld played = PlayedWorld(edits, edits > 10000 ? 40 : 4, 20240611);
    _WORLD* grid = &World[0][0][0];
    for (size_t i = 0; i < played.Positions.size(); i++) grid[played.Positions[i]] = played.Cells[i];
    StartWorldChanges(played.Positions.data(), played.Positions.size());
    WorldCard card{};
    card.Seed = BenchSeed;
    card.GeneratorVersion = WorldGeneratorVersion;
    SetCardInPlay(card);
    SetSeed(BenchSeed);
    Progress progress = MakeProgress(nullptr, 0);
    int error = 0;
    return WriteWorldFiles(1, progress, error, &stamp) == WORLD_DONE;
}

// What a Save waits for its backup (the cells gathered; compression and the
// disk on the backup's thread), and the whole backup written; argument: the
// cells play changed.
void BM_BackUpOnSave(benchmark::State& state)
{
    WorldFileStamp stamp{};
    if (!PlayedBenchWorld(static_cast<size_t>(state.range(0)), stamp)) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        BackUpWorldInPlay(1, stamp);
        state.PauseTiming();
        WaitForBackup();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackUpOnSave)->Arg(1200)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackUpWritten(benchmark::State& state)
{
    WorldFileStamp stamp{};
    if (!PlayedBenchWorld(static_cast<size_t>(state.range(0)), stamp)) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        BackUpWorldInPlay(1, stamp);
        WaitForBackup();
    }
}
BENCHMARK(BM_BackUpWritten)->Arg(1200)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Share... on a saved slot: its backup found (one read of the world file
// to know it is the same world) and written as the shared file.
void BM_ShareSlot(benchmark::State& state)
{
    WorldFileStamp stamp{};
    if (!PlayedBenchWorld(static_cast<size_t>(state.range(0)), stamp)) {
        state.SkipWithError("no world");
        return;
    }
    BackUpWorldInPlay(1, stamp);
    WaitForBackup();
    const GamePath path = ExePath("shared.quarrow");
    for (auto _ : state) {
        SharedWorld world;
        int error = 0;
        if (SlotAsSharedWorld(1, world) != 0 || !WriteSharedWorldFile(path.text, world, error)) {
            state.SkipWithError("the share failed");
            return;
        }
    }
}
BENCHMARK(BM_ShareSlot)->Arg(1200)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a shared world, beyond generating its seed's world (BM_NewWorld):
// the file read, its cells and tail put into the grid, the slot's files
// written, its backup gathered.
void BM_OpenSharedExtra(benchmark::State& state)
{
    WorldFileStamp stamp{};
    if (!PlayedBenchWorld(static_cast<size_t>(state.range(0)), stamp)) {
        state.SkipWithError("no world");
        return;
    }
    SharedWorld shared;
    if (!SharedWorldInPlay(stamp, shared)) {
        state.SkipWithError("no shared world");
        return;
    }
    const GamePath path = ExePath("open.quarrow");
    int error = 0;
    WriteSharedWorldFile(path.text, shared, error);
    for (auto _ : state) {
        SharedWorld world;
        if (ReadSharedWorldFile(path.text, WorldGeneratorVersion, world, error) != SHARED_OK) {
            state.SkipWithError("the file does not read back");
            return;
        }
        _WORLD* grid = &World[0][0][0];
        for (size_t i = 0; i < world.Positions.size(); i++) grid[world.Positions[i]] = world.Cells[i];
        ApplyTail(world.Tail.data(), JournalTailLayout(world.Tail.data(), world.Tail.size()));
        StartWorldChanges(world.Positions.data(), world.Positions.size());
        Progress progress = MakeProgress(nullptr, 0);
        WorldFileStamp written{};
        if (WriteWorldFiles(2, progress, error, &written) != WORLD_DONE) {
            state.SkipWithError("the slot could not be written");
            return;
        }
        BackUpWorldInPlay(2, written);
        state.PauseTiming();
        WaitForBackup();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSharedExtra)->Arg(1200)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
