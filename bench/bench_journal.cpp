// The recovery journal's costs, on the world of the fixed seed:
// - what a flush takes from the playing frame at distance 4 (BM_FrameFlush
//   beside BM_FrameNoFlush, the same frame and the same edit without the
//   flush; BM_JournalFlushOnly, the flush call alone);
// - how large an hour of ordinary play makes the journal (BM_JournalHour);
// - what answering Yes to the recovery question adds to loading the slot,
//   for a journal of 10,000 edits (BM_ReplayJournal10k; BM_LoadGame in
//   bench_save.cpp is the load itself).
// The journals are written for slot 2 in a folder of their own on the disk,
// so the writer thread's fdatasync is a real one. Everything a benchmark
// here changes (cells, inventory, chests, camera, the game folder) is put
// back when it ends, so the other benchmarks find the world as before.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/playjournal.h"
#include "bench/bench_drawing.h"
#include "bench/bench_world.h"
#include "core/blocks.h"
#include "core/catalogue.h"
#include "core/state.h"
#include "core/tools.h"
#include "core/view.h"
#include "core/world.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/items.h"
#include "game/mining.h"
#include "game/playing.h"
#include "game/targeting.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/geometry.h"
#include "render/light.h"
#include "render/world.h"
#include "save/journal.h"
#include "save/worldformat.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

namespace {

constexpr int Slot = 2;

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The most memory the process has held so far, in MiB (VmHWM; the grid
// alone takes 381).
double PeakMemoryMB()
{
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) return 0.0;
    char line[256];
    double kb = 0.0;
    while (fgets(line, sizeof line, status) != nullptr)
        if (strncmp(line, "VmHWM:", 6) == 0) kb = atof(line + 6);
    fclose(status);
    return kb / 1024.0;
}

int64_t JournalFileSize()
{
    struct stat info;
    const GamePath path = JournalPath(Slot);
    if (!path.ok || stat(path.text, &info) != 0) return 0;
    return info.st_size;
}

// The journal as recovery would find it now.
JournalScan ScanJournalFile()
{
    size_t size = 0;
    int error = 0;
    uint8_t* bytes = ReadJournalFile(Slot, size, error);
    const JournalScan scan = ScanJournal(bytes, size);
    free(bytes);
    return scan;
}

// Drops the journal's pages from the page cache (they are clean once the
// writer has flushed them), so that the next read comes from the disk as
// after a restart.
void DropJournalFromCache()
{
    const GamePath path = JournalPath(Slot);
    const int fd = path.ok ? open(path.text, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// --- The session a benchmark plays in ---------------------------------------

// A folder made for the run's journals; each benchmark removes its journal,
// and the folder goes when the program ends.
class OwnFolder {
public:
    OwnFolder()
    {
        char pattern[] = "/tmp/quarrow-bench-journal-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
    }
    ~OwnFolder()
    {
        if (!path_.empty()) rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& JournalFolder()
{
    static const OwnFolder folder;
    static const std::string fallback = "/tmp";
    return folder.Path().empty() ? fallback : folder.Path();
}

// The game's folder is the journal folder while the benchmark runs, then
// the one before it again.
class InJournalFolder {
public:
    InJournalFolder()
    {
        char exe[1100];
        PlatformExePath(exe, sizeof exe);
        before_ = exe;
        const size_t slash = before_.rfind('/');
        before_ = slash == std::string::npos || slash == 0 ? "/tmp" : before_.substr(0, slash);
        headless::SetExeDir(JournalFolder());
    }
    ~InJournalFolder() { headless::SetExeDir(before_); }

private:
    std::string before_;
};

// The player's state and the rules' own that the scripted play changes.
class KeptPlay {
public:
    KeptPlay()
        : x_(xTransCamera), y_(yTransCamera), z_(zTransCamera), yaw_(xzRotCamera), pitch_(yRotCamera),
          dayTime_(DayTime), subDayTime_(SubDayTime), state_(State), selected_(SelectedCell),
          chests_(NumOfChests), ram_(RAM), fTime_(fTime), lTime_(lTime), menuDelay_(MenuDelay)
    {
        memcpy(cells_, Cells, sizeof Cells);
        memcpy(chestRecords_, Chests, sizeof Chests);
    }
    ~KeptPlay()
    {
        PlaceCamera(x_, y_, z_);
        TurnCamera(yaw_, pitch_);
        SetDayTime(dayTime_, subDayTime_);
        RefreshDaylight();
        ChangeScreen(state_);
        SelectCell(selected_), SetNumOfChests(chests_), SetRenderDistance(ram_);
        // The menu gate's last action through its owner: noted at that time.
        SetGameClock(menuDelay_);
        NoteMenuAction();
        SetGameClock(fTime_, lTime_);
        for (int i = 0; i < NumCells; i++) SetCell(i, cells_[i]);
        for (int r = 0; r < NumChestRecords; r++)
            for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, chestRecords_[r][c]);
        for (int key = 0; key < 256; key++) SetKeyReading(key, 0);
        SetMouseButtons(0, 0, RBFresh);
        SetFreeCells(0);
        ResetMiningState();
        ResetInventoryState();
        ResetTargetState();
        headless::ClearSounds();
    }

private:
    float x_, y_, z_, yaw_, pitch_;
    uint8_t dayTime_, subDayTime_, state_, selected_, chests_, ram_;
    int32_t fTime_, lTime_, menuDelay_;
    _INVENTORY cells_[NumCells];
    static _INVENTORY chestRecords_[NumChestRecords][ChestCells];
};
_INVENTORY KeptPlay::chestRecords_[NumChestRecords][ChestCells];

// Cells as they were before the play touched them, put back at the end.
class KeptCells {
public:
    // The cell and its six neighbours (a torch on a mined block comes off).
    void KeepAround(int x, int y, int z)
    {
        Keep(x, y, z);
        Keep(x + 1, y, z), Keep(x - 1, y, z);
        Keep(x, y + 1, z), Keep(x, y - 1, z);
        Keep(x, y, z + 1), Keep(x, y, z - 1);
    }
    void Keep(int x, int y, int z)
    {
        if (World == nullptr || y < 0 || y >= WorldSizeY) return;
        x = FoldAnyIndex(x), z = FoldAnyIndex(z);
        const uint32_t at = (static_cast<uint32_t>(x) * WorldSizeY + static_cast<uint32_t>(y)) * WorldSizeZ +
                            static_cast<uint32_t>(z);
        if (seen_.insert(at).second) kept_.push_back({at, World[x][y][z]});
    }
    ~KeptCells()
    {
        for (const Kept& k : kept_)
            World[k.at / (WorldSizeY * WorldSizeZ)][k.at / WorldSizeZ % WorldSizeY][k.at % WorldSizeZ] = k.cell;
    }

private:
    struct Kept {
        uint32_t at;
        _WORLD cell;
    };
    std::vector<Kept> kept_;
    std::unordered_set<uint32_t> seen_;
};

// Hot-bar cells of the player's kit.
constexpr uint8_t PickaxeCell = 0, DirtCell = 1, AxeCell = 4, TorchCell = 6, ChestCell = 8;
constexpr uint8_t BuildCells[] = {1, 2, 3, 5};

// A player some while into a world: tools and blocks to build with in the
// hot-bar, chests to place, and the inventory rows partly filled.
void GiveKit()
{
    ClearCells();
    SetCell(PickaxeCell, {ID_IRON_PICKAXE, 0, 1});
    SetCell(DirtCell, {ID_DIRT, 0, 40});
    SetCell(2, {ID_COBBLE, 0, 40});
    SetCell(3, {ID_PLANKS, 0, 40});
    SetCell(AxeCell, {ID_IRON_AXE, 0, 1});
    SetCell(5, {ID_SAND, 0, 20});
    SetCell(TorchCell, {ID_TORCH, 0, 20});
    SetCell(ChestCell, {ID_CHEST, 0, 3});
    const uint8_t rows[] = {ID_STICK, ID_COAL, ID_RAW_WOOD, ID_IRON_INGOT, ID_GLASS, ID_GRAVEL, ID_COPPER_INGOT};
    for (size_t i = 0; i < sizeof rows; i++)
        SetCell(static_cast<int>(9 + 2 * i), {rows[i], 0, static_cast<uint8_t>(5 + 7 * i)});
}

// The world of the fixed seed, the tables the rules read, and the recording
// device the world pass draws on (recording off), as bench_render.cpp has it.
bool PrepareWorld()
{
    static bool ready = false;
    if (ready) return true;
    if (!PrepareBenchDrawing()) return false;
    SetupBlockResistance();
    SetupToolSettings();
    ready = true;
    return true;
}

// In play at the reference view with the kit, the journal of a world never
// saved open for slot 2 and noting every cell the rules change. At the end
// the play is dropped with its journal (file and all) and everything it
// changed is put back.
class JournalSession {
public:
    JournalSession()
    {
        if (!PrepareWorld()) return;
        StandAtReferenceView();
        GiveKit();
        SelectCell(PickaxeCell);
        ChangeScreen(STATE_PLAYING);
        headless::SetClockStep(0);
        headless::SetClock(1000000);
        headless::SetCalendarTime(1700100000);
        SetGameClock(PlatformClock());
        OpenMenuGate();
        ResetMiningState();
        StartPlayJournalOnSeed(Slot, Seed);
        ok_ = JournalSlot == Slot && JournalOpen();
    }
    ~JournalSession() { DropPlayJournal(); }
    bool Ok() const { return ok_; }
    KeptCells cells;

private:
    InJournalFolder folder_;
    KeptPlay play_;
    bool ok_ = false;
};

// --- Driving the rules ----------------------------------------------------------

void AimAt(int x, int y, int z)
{
    SetTarget(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// One input step of the left button held on (x, y, z): the mining rule as
// the playing step runs it.
void MiningStep(int x, int y, int z)
{
    AimAt(x, y, z);
    SetMouseButtons(1, RBbuf, RBFresh);
    SetFreeCells(CountFreeCells());
    MineBlock();
}

// The input step in which the block at (x, y, z) breaks, the button having
// been held on it long enough: the item goes into the inventory and the
// cell, with any torch that came off, is noted for the journal.
bool MineNow(int x, int y, int z)
{
    SetLastMined(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), World[x][y][z].BlockValue,
                 SelectedCell);
    SetMining(1);
    SetMiningClock(fTime - 600000);
    MiningStep(x, y, z);
    SetMouseButtons(0, RBbuf, RBFresh);
    return World[x][y][z].BlockValue == ID_AIR;
}

// The right button with the crosshair on the top face of (x, y, z): the held
// block goes on top, or the chest there opens.
void RightButtonOnTop(int x, int y, int z)
{
    AimAt(x, y, z);
    SetNewBlockFace(FACE_ABOVE);
    SetMouseButtons(LBbuf, 1, RBFresh);
    PlaceBlock();
    SetMouseButtons(LBbuf, 0, RBFresh);
}

bool PlaceOnTop(int x, int y, int z)
{
    const uint8_t before = World[x][y + 1][z].BlockValue;
    RightButtonOnTop(x, y, z);
    return World[x][y + 1][z].BlockValue != before;
}

int HotBarCellWith(uint8_t value)
{
    for (int i = 0; i < 9; i++)
        if (Cells[i].BlockValue == value && Cells[i].Quantity > 0) return i;
    return -1;
}

// The reachable block of the reference view mined with the pickaxe, or put
// back from the hot-bar cell its item went to, by turns: one edit a frame.
class ReachableEdit {
public:
    explicit ReachableEdit(KeptCells& cells) { cells.KeepAround(ReachableX, ReachableY, ReachableZ); }
    bool Next()
    {
        bool ok;
        if (!mined_) {
            SelectCell(PickaxeCell);
            const uint8_t item = MinedItem(World[ReachableX][ReachableY][ReachableZ]).BlockValue;
            ok = MineNow(ReachableX, ReachableY, ReachableZ);
            itemCell_ = HotBarCellWith(item);
        } else {
            ok = itemCell_ >= 0;
            if (ok) {
                SelectCell(static_cast<uint8_t>(itemCell_));
                ok = PlaceOnTop(ReachableX, ReachableY - 1, ReachableZ);
            }
        }
        mined_ = !mined_;
        return ok;
    }

private:
    bool mined_ = false;
    int itemCell_ = -1;
};

// --- A flush in the playing frame ---------------------------------------------------

// A playing frame at distance 4 from the reference view, with one block
// mined (or put back) in its input step; with `flush`, the journal's flush
// of that frame too (the batch is built and handed to the writer thread,
// whose write and fdatasync run beside the following frames). The game
// flushes once a second; here every frame flushes, so the writer is busier
// than in play. Counters: the flush call's own median and longest time.
void TimeFrames(benchmark::State& state, bool flush)
{
    JournalSession session;
    if (!session.Ok()) {
        state.SkipWithError("no grid, or the journal could not be started");
        return;
    }
    ReachableEdit edit(session.cells);
    SetRenderDistance(4);
    RequestProjection();
    PlayingFramePass();
    std::vector<double> flushes;
    flushes.reserve(4096);
    int32_t faces = 0;
    for (auto _ : state) {
        headless::AdvanceClock(16);
        SetGameClock(PlatformClock(), 16);
        if (!edit.Next()) {
            state.SkipWithError("the reachable block could not be mined or put back");
            break;
        }
        if (flush) {
            const auto start = SteadyClock::now();
            FlushPlayJournal(false);
            flushes.push_back(SecondsSince(start));
        }
        faces = PlayingFramePass();
    }
    int error = 0;
    if (state.error_occurred()) return;
    if (!WaitJournalDurable(error)) state.SkipWithError("a journal write failed");
    state.counters["faces"] = faces;
    if (!flushes.empty()) {
        std::sort(flushes.begin(), flushes.end());
        state.counters["flush_median_us"] = flushes[flushes.size() / 2] * 1e6;
        state.counters["flush_max_us"] = flushes.back() * 1e6;
    }
}

void BM_FrameFlush(benchmark::State& state) { TimeFrames(state, true); }
BENCHMARK(BM_FrameFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameNoFlush(benchmark::State& state) { TimeFrames(state, false); }
BENCHMARK(BM_FrameNoFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// The flush call alone, timed by hand around FlushPlayJournal(false), for a
// second of play: one block mined or put back, the player turned a little.
// Between flushes the writer is let finish (untimed), as it has long
// finished in play a second later; counter: that wait, the writer's write
// and fdatasync as the game's thread would see them if it waited.
void BM_JournalFlushOnly(benchmark::State& state)
{
    JournalSession session;
    if (!session.Ok()) {
        state.SkipWithError("no grid, or the journal could not be started");
        return;
    }
    ReachableEdit edit(session.cells);
    double syncSeconds = 0.0;
    for (auto _ : state) {
        headless::AdvanceClock(1000);
        SetGameClock(PlatformClock(), 1000);
        TurnCamera(xzRotCamera + 0.05f, yRotCamera);
        if (!edit.Next()) {
            state.SkipWithError("the reachable block could not be mined or put back");
            break;
        }
        const auto start = SteadyClock::now();
        FlushPlayJournal(false);
        state.SetIterationTime(SecondsSince(start));
        const auto waited = SteadyClock::now();
        int error = 0;
        if (!WaitJournalDurable(error)) {
            state.SkipWithError("a journal write failed");
            break;
        }
        syncSeconds += SecondsSince(waited);
    }
    if (!state.error_occurred() && state.iterations() > 0)
        state.counters["sync_ms"] = syncSeconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_JournalFlushOnly)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// --- An hour of play ----------------------------------------------------------------

// A deterministic script of its own, so that the game's generator is left
// as the world left it.
class Dice {
public:
    uint32_t Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 10001) / 10000.0f; }

private:
    uint32_t state_ = 12345;
};

// Ordinary play, frame by frame in game time (a frame every 16 ms, the
// journal's clock going with it): the player walks about the spawn and looks
// around; every 5 s a block ahead is mined with the right tool, holding the
// button until it breaks; every 7 s a block is built beside the path (every
// tenth a torch); every 4 min a chest is visited (each of the first three
// visits places a new one), with a stack moved each second for 12 s through
// the chest screen's keys. The hot-bar cell changes with each action (the
// pickaxe or the axe, the block built, the chest). The day goes on all the
// while; the journal flushes when the game would (every second of play, and
// at once on leaving play for the chest screen).
class HourOfPlay {
public:
    static constexpr int32_t FrameMs = 16;
    static constexpr float WalkPerSecond = 4.3f;

    explicit HourOfPlay(KeptCells& cells) : cells_(cells) {}

    void Frame()
    {
        headless::AdvanceClock(FrameMs);
        SetGameClock(PlatformClock(), FrameMs);
        played_ += FrameMs;
        if (played_ / 1000 != second_) {
            second_ = played_ / 1000;
            headless::SetCalendarTime(1700100000 + second_);
            Second();
        }
        if (State == STATE_CHEST) {
            ChestStep();
        } else if (mining_) {
            KeepMining();
        } else {
            Walk();
            if (chestDue_) VisitChest();
            else if (mineDue_) StartMining();
            else if (buildDue_) Build();
        }
        UpdateDayTime(FrameMs);
        PlayJournalFrame();
    }

    int mined = 0, givenUp = 0, built = 0, buildRefused = 0, chestsPlaced = 0, chestVisits = 0, moves = 0;

private:
    // What is due is done at the next frame of free play (not mining, not
    // in the chest screen).
    void Second()
    {
        if (second_ % 8 == 0) turn_ = dice_.Between(-0.6f, 0.6f);
        if (second_ % 240 == 120) chestDue_ = true;
        if (second_ % 5 == 0) mineDue_ = true;
        if (second_ % 7 == 0) buildDue_ = true;
    }

    void Walk()
    {
        const float dt = FrameMs / 1000.0f;
        // Never far from the spawn: beyond 60 blocks the player heads back.
        const float dx = 500.0f - xTransCamera, dz = 500.0f - zTransCamera;
        const float yaw = dx * dx + dz * dz > 60.0f * 60.0f ? std::atan2(dx, dz)
                                                             : static_cast<float>(std::remainder(xzRotCamera + turn_ * dt, 6.2831853f));
        TurnCamera(yaw, -0.2f + 0.15f * std::sin(static_cast<float>(played_) / 3000.0f));
        PlaceCamera(xTransCamera + std::sin(xzRotCamera) * WalkPerSecond * dt, yTransCamera,
                    zTransCamera + std::cos(xzRotCamera) * WalkPerSecond * dt);
        // Standing on the highest column under the body, as a landed player.
        int top = -1;
        for (float ahead : {-0.4f, 0.4f})
            for (float aside : {-0.4f, 0.4f}) top = std::max(top, Top(Column(ahead, aside)));
        SetEyeHeight(static_cast<float>(top) + 1.9001f);
    }

    struct Spot {
        int x, z;
    };
    // The column `ahead` blocks in front of the player and `aside` to the right.
    Spot Column(float ahead, float aside) const
    {
        const float s = std::sin(xzRotCamera), c = std::cos(xzRotCamera);
        return {FoldAnyIndex(static_cast<int>(std::lround(xTransCamera + s * ahead + c * aside))),
                FoldAnyIndex(static_cast<int>(std::lround(zTransCamera + c * ahead - s * aside)))};
    }
    static int Top(Spot at) { return ColumnTop(at.x, at.z); }
    static bool Chest(uint8_t value) { return value >= ID_CHEST && value <= ID_CHEST_NORTH; }

    void StartMining()
    {
        mineDue_ = false;
        const Spot at = Column(2.0f, 0.0f);
        const int y = Top(at);
        if (y < 1) return;
        const uint8_t value = World[at.x][y][at.z].BlockValue;
        const uint8_t tool = BlockResistance[value].ToolClass;
        if (Chest(value) || (tool != TOOL_CLASS_PICKAXE && tool != TOOL_CLASS_AXE)) return;
        SelectCell(tool == TOOL_CLASS_AXE ? AxeCell : PickaxeCell);
        cells_.KeepAround(at.x, y, at.z);
        target_[0] = at.x, target_[1] = y, target_[2] = at.z;
        mineUntil_ = played_ + 4500;
        mining_ = true;
    }

    void KeepMining()
    {
        MiningStep(target_[0], target_[1], target_[2]);
        const bool broke = World[target_[0]][target_[1]][target_[2]].BlockValue == ID_AIR;
        if (!broke && played_ < mineUntil_) return;
        if (broke) mined++;
        else givenUp++;
        SetMouseButtons(0, RBbuf, RBFresh);
        SetMining(0);
        mining_ = false;
    }

    // The top of the column two to the right, or -1 where nothing may go.
    int BuildTop(Spot at) const
    {
        const int y = Top(at);
        if (y < 0 || y + 1 > WorldSizeY - 1) return -1;
        const uint8_t value = World[at.x][y][at.z].BlockValue;
        return Chest(value) || value == ID_TORCH ? -1 : y;
    }

    void Build()
    {
        buildDue_ = false;
        const Spot at = Column(0.0f, 2.0f);
        const int y = BuildTop(at);
        if (y < 0) return;
        int cell = -1;
        if (built % 10 == 9 && Cells[TorchCell].Quantity > 0) cell = TorchCell;
        for (size_t i = 0; cell < 0 && i < sizeof BuildCells; i++) {
            const uint8_t c = BuildCells[(static_cast<size_t>(built) + i) % sizeof BuildCells];
            if (Cells[c].BlockValue != 0 && IsAnItem(Cells[c].BlockValue) == 0) cell = c;
        }
        if (cell < 0) return;
        SelectCell(static_cast<uint8_t>(cell));
        cells_.Keep(at.x, y + 1, at.z);
        if (PlaceOnTop(at.x, y, at.z)) built++;
        else buildRefused++;
    }

    void VisitChest()
    {
        chestDue_ = false;
        if (chestsPlaced < 3) {
            const Spot at = Column(0.0f, -2.0f);
            const int y = BuildTop(at);
            SelectCell(ChestCell);
            if (y < 0) return;
            cells_.Keep(at.x, y + 1, at.z);
            if (!PlaceOnTop(at.x, y, at.z)) return;
            chestAt_[chestsPlaced][0] = at.x, chestAt_[chestsPlaced][1] = y + 1, chestAt_[chestsPlaced][2] = at.z;
            chestsPlaced++;
        }
        const int* c = chestAt_[chestVisits % chestsPlaced];
        if (!Chest(World[c[0]][c[1]][c[2]].BlockValue)) return; // mined since
        RightButtonOnTop(c[0], c[1], c[2]);
        if (State != STATE_CHEST) return;
        chestVisits++;
        leaveChestAt_ = played_ + 12000;
        nextMoveAt_ = played_ + 500;
        putAt_ = -1;
    }

    // A filled cell among `count` from `first`, looked for from a random one.
    int StackIn(int first, int count)
    {
        const int start = static_cast<int>(dice_.Next() % static_cast<uint32_t>(count));
        for (int i = 0; i < count; i++) {
            const int cell = first + (start + i) % count;
            if (Cells[cell].BlockValue != 0) return cell;
        }
        return -1;
    }

    // One press of `key` in the chest screen, with the cursor on `cell`
    // (where the arrow keys would have brought it).
    void Press(int key, int cell)
    {
        SetItemCursor(static_cast<uint8_t>(cell));
        SetKeyReading(key, 0x80);
        KeysInventory();
        SetKeyReading(key, 0);
    }

    // A stack picked up from the inventory rows and put into the chest a
    // moment later, or one taken back; one a second, then Esc.
    void ChestStep()
    {
        if (putAt_ >= 0 && played_ >= putDownAt_) {
            Press(KEY_RETURN, putAt_);
            putAt_ = -1;
            moves++;
        }
        if (played_ >= leaveChestAt_) {
            if (putAt_ < 0) Press(KEY_ESCAPE, Inventory);
            return;
        }
        if (putAt_ >= 0 || played_ < nextMoveAt_) return;
        nextMoveAt_ += 1000;
        // By turns into the chest and back out, a stack from a random place.
        const bool intoChest = moves % 2 == 0;
        const int rows = 9, rowCells = PlayerCells - 9;
        const int from = intoChest ? StackIn(rows, rowCells) : StackIn(PlayerCells, ChestCells);
        const int to = intoChest ? PlayerCells + static_cast<int>(dice_.Next() % ChestCells)
                           : rows + static_cast<int>(dice_.Next() % rowCells);
        if (from < 0) return;
        Press(KEY_RETURN, from);
        putAt_ = to;
        putDownAt_ = played_ + 300;
    }

    KeptCells& cells_;
    Dice dice_;
    int32_t played_ = 0, second_ = 0;
    float turn_ = 0.0f;
    bool mining_ = false, mineDue_ = false, buildDue_ = false, chestDue_ = false;
    int target_[3] = {0, 0, 0};
    int32_t mineUntil_ = 0;
    int chestAt_[3][3] = {};
    int32_t leaveChestAt_ = 0, nextMoveAt_ = 0, putDownAt_ = 0;
    int putAt_ = -1;
};

// An hour of ordinary play in game time (no real hour passes) and the
// journal it leaves: its size, batches and edits as recovery would read
// them, and the play they hold. One iteration; the time reported is the
// scripted hour's CPU and disk work, not a figure to hold against anything.
void BM_JournalHour(benchmark::State& state)
{
    JournalSession session;
    if (!session.Ok()) {
        state.SkipWithError("no grid, or the journal could not be started");
        return;
    }
    HourOfPlay play(session.cells);
    constexpr int frames = 3600 * 1000 / HourOfPlay::FrameMs;
    for (auto _ : state) {
        for (int f = 0; f < frames; f++) play.Frame();
        int error = 0;
        if (!WaitJournalDurable(error)) state.SkipWithError("a journal write failed");
    }
    if (state.error_occurred()) return;
    const int64_t bytes = JournalFileSize();
    const JournalScan scan = ScanJournalFile();
    if (!scan.HeaderOk || scan.ValidBytes != static_cast<size_t>(bytes)) {
        state.SkipWithError("the journal does not read back whole");
        return;
    }
    state.counters["journal_bytes"] = static_cast<double>(bytes);
    state.counters["journal_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["batches"] = scan.Batches;
    state.counters["edits"] = scan.Edits;
    state.counters["play_min"] = scan.PlayMs / 60000.0;
    state.counters["mined"] = play.mined;
    state.counters["mining_given_up"] = play.givenUp;
    state.counters["built"] = play.built;
    state.counters["build_refused"] = play.buildRefused;
    state.counters["chests"] = play.chestsPlaced;
    state.counters["chest_visits"] = play.chestVisits;
    state.counters["chest_moves"] = play.moves;
    state.counters["peak_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_JournalHour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// --- Recovery -------------------------------------------------------------------------

// What Yes on the recovery question does beyond loading the slot (the load
// is BM_LoadGame): the journal read from the disk, scanned, its batches
// replayed into the grid, the tail they leave applied, and the journal
// taken up again for writing (cut after its last whole batch and flushed,
// the writer started). The journal is read cold (its pages dropped from
// the cache first), as after a restart. The journal: 10,000 cells changed over 2,000 seconds
// of play, five a second, dug out of and built onto the ground around the
// spawn, with the camera, the day and the inventory moving each second.
// Counters: the parts' mean times and the journal's size.
void BM_ReplayJournal10k(benchmark::State& state)
{
    JournalSession session;
    if (!session.Ok()) {
        state.SkipWithError("no grid, or the journal could not be started");
        return;
    }
    constexpr int seconds = 2000, perSecond = 5;
    for (int s = 0; s < seconds; s++) {
        for (int e = 0; e < perSecond; e++) {
            const int k = s * perSecond + e;
            const int x = 440 + k % 120, z = 440 + k / 120 % 120;
            const int top = ColumnTop(x, z);
            const int y = k % 2 == 0 ? top : top + 1;
            if (y < 0 || y > WorldSizeY - 1) continue;
            session.cells.Keep(x, y, z);
            World[x][y][z] = k % 2 == 0 ? _WORLD{ID_AIR, 0} : _WORLD{ID_COBBLE, 0};
            NoteCellChanged(x, y, z);
        }
        // Round and round a path about the spawn, looking where it goes.
        const float along = static_cast<float>(s) / 50.0f;
        PlaceCamera(500.0f + 20.0f * std::sin(along), yTransCamera, 500.0f + 20.0f * std::cos(along));
        TurnCamera(static_cast<float>(std::remainder(along + 1.5708f, 6.2831853f)), yRotCamera);
        SetCellQuantity(DirtCell, static_cast<uint8_t>(1 + s % 60));
        UpdateDayTime(1000);
        headless::AdvanceClock(1000);
        PlayJournalFrame();
    }
    int error = 0;
    if (!WaitJournalDurable(error)) {
        state.SkipWithError("a journal write failed");
        return;
    }
    ResetPlayJournal();
    const int64_t bytes = JournalFileSize();

    double read = 0, scanning = 0, replay = 0, taken = 0;
    uint32_t batches = 0, edits = 0;
    static uint8_t tail[MaxTailBytes];
    for (auto _ : state) {
        DropJournalFromCache();
        auto start = SteadyClock::now();
        size_t size = 0;
        uint8_t* journal = ReadJournalFile(Slot, size, error);
        read += SecondsSince(start);

        start = SteadyClock::now();
        const JournalScan scan = ScanJournal(journal, size);
        scanning += SecondsSince(start);

        start = SteadyClock::now();
        size_t tailLength = 0;
        uint8_t selected = 0;
        const bool replayed = ReplayJournal(journal, scan, tail, tailLength, selected);
        if (replayed) {
            ApplyTail(tail, JournalTailLayout(tail, tailLength));
            SelectCell(selected);
            RefreshDaylight();
        }
        replay += SecondsSince(start);

        start = SteadyClock::now();
        if (replayed) ContinuePlayJournal(Slot, scan.ValidBytes, tail, tailLength, scan.PlayMs);
        taken += SecondsSince(start);
        free(journal);
        if (!replayed || !JournalOpen() || scan.Batches != seconds || scan.Edits != seconds * perSecond) {
            state.SkipWithError("the journal did not replay whole");
            break;
        }
        batches = scan.Batches;
        edits = scan.Edits;
    }
    if (state.error_occurred()) return;
    state.SetLabel("on top of BM_LoadGame");
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["journal_KB"] = static_cast<double>(bytes) / 1e3;
    state.counters["batches"] = batches;
    state.counters["edits"] = edits;
    state.counters["read_ms"] = read / n * 1e3;
    state.counters["scan_ms"] = scanning / n * 1e3;
    state.counters["replay_ms"] = replay / n * 1e3;
    state.counters["reopen_ms"] = taken / n * 1e3;
}
BENCHMARK(BM_ReplayJournal10k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
