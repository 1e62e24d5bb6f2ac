// World slots on disk: the bytes of the world and seed files, whole worlds
// saved and loaded back, and the files a load must refuse without touching
// the game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/saveload.h"
#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "platform/platform.h"
#include "save/worldfile.h"
#include "save/worldformat.h"
#include "tests/harness.h"
#include "tests/save_fixture.h"
#include "tests/worldgen_fixture.h"

namespace {

// --- The bytes of the files ----------------------------------------------------------

class WorldFileBytes : public SaveTest {};

// A grid of one cell everywhere is runs of 256 cells, 781,250 of them.
TEST_F(WorldFileBytes, OneRepeatedCellIsRunsOf256)
{
    FillGrid(_WORLD{7, 3});
    ASSERT_EQ(SaveGame(), S_OK);
    const std::vector<uint8_t> file = ReadFileBytes(dir_.File("Mondo1.data"));
    ASSERT_EQ(file.size(), 2343750u + 140u);
    for (size_t pos = 0; pos < 2343750; pos += 3)
        ASSERT_TRUE(file[pos] == 255 && file[pos + 1] == 7 && file[pos + 2] == 3) << "record at " << pos;
    FillGrid(_WORLD{0, 0});
    ASSERT_EQ(LoadGame(), S_OK);
    EXPECT_TRUE(GridIsAll(_WORLD{7, 3}));
}

// Runs go on across the end of a z row and across the end of a layer; the
// cells around them stay in their own runs.
TEST_F(WorldFileBytes, RunsCrossRowAndLayerEnds)
{
    struct Seam {
        const char* what;
        int x0, y0, x1, y1; // the row holding the first two cells, and the next one in file order
    };
    const Seam seams[] = {{"row end", 10, 0, 11, 0}, {"layer end", 999, 4, 0, 5}};
    for (const Seam& seam : seams) {
        SCOPED_TRACE(seam.what);
        FillGrid(_WORLD{0, 0});
        World[seam.x0][seam.y0][998] = World[seam.x0][seam.y0][999] = _WORLD{5, 1};
        World[seam.x1][seam.y1][0] = World[seam.x1][seam.y1][1] = _WORLD{5, 1};
        ASSERT_EQ(SaveGame(), S_OK);
        const std::vector<RunRecord> runs = RunsOf(ReadFileBytes(dir_.File("Mondo1.data")));
        // Where the four cells start in file order (y, x, z).
        const int64_t first = (int64_t{seam.y0} * 1000 + seam.x0) * 1000 + 998;
        int64_t at = 0;
        size_t k = 0;
        while (k < runs.size() && at + runs[k].cells <= first) at += runs[k++].cells;
        ASSERT_LT(k, runs.size());
        EXPECT_EQ(at, first) << "the air before the four cells ends exactly where they start";
        EXPECT_EQ(runs[k].cells, 4);
        EXPECT_EQ(runs[k].value, 5);
        EXPECT_EQ(runs[k].options, 1);
        ASSERT_LT(k + 1, runs.size());
        EXPECT_EQ(runs[k + 1].value, 0);

        FillGrid(_WORLD{9, 9});
        ASSERT_EQ(LoadGame(), S_OK);
        EXPECT_EQ(World[seam.x1][seam.y1][1].BlockValue, 5);
        EXPECT_EQ(World[seam.x1][seam.y1][2].BlockValue, 0);
        EXPECT_EQ(World[seam.x0][seam.y0][997].BlockValue, 0);
        EXPECT_EQ(World[seam.x0][seam.y0][999].BlockOptions, 1);
    }
}

// The tail: vitals, inventory pairs, N, chest pairs, day, camera, options;
// 140 bytes without a chest and 81 more per chest.
TEST_F(WorldFileBytes, TailLayoutAndLength)
{
    const int counts[] = {0, 1, 7, 255};
    for (int n : counts) {
        SCOPED_TRACE(n);
        FillGrid(_WORLD{0, 0});
        SetPlayer(n);
        ASSERT_EQ(SaveGame(), S_OK);
        const std::vector<uint8_t> file = ReadFileBytes(dir_.File("Mondo1.data"));
        ASSERT_EQ(file.size(), 2343750u + 140u + 81u * n);
        const uint8_t* t = file.data() + 2343750;
        const uint8_t vitals[9] = {HP, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins};
        EXPECT_EQ(memcmp(t, vitals, 9), 0);
        EXPECT_EQ(t[9], Cells[0].BlockValue);
        EXPECT_EQ(t[10], Cells[0].Quantity);
        EXPECT_EQ(t[9 + 2 * 35 + 1], Cells[35].Quantity);
        EXPECT_EQ(t[81], n);
        if (n > 0) {
            EXPECT_EQ(t[82 + 54 * (n - 1) + 2 * 26], Chests[n - 1][26].BlockValue);
            EXPECT_EQ(t[82 + 54 * (n - 1) + 2 * 26 + 1], Chests[n - 1][26].Quantity);
        }
        EXPECT_EQ(t[82 + 54 * n], DayTime);
        EXPECT_EQ(t[83 + 54 * n], SubDayTime);
        // The floats, least significant byte first.
        const float camera[5] = {xTransCamera, yTransCamera, zTransCamera, xzRotCamera, yRotCamera};
        for (int i = 0; i < 5; i++) {
            uint32_t bits;
            memcpy(&bits, &camera[i], 4);
            for (int b = 0; b < 4; b++) EXPECT_EQ(t[84 + 54 * n + 4 * i + b], (bits >> (8 * b)) & 0xFF) << i;
        }
        EXPECT_EQ(t[104 + 54 * n], Cells[0].BlockOptions);
        EXPECT_EQ(t[104 + 54 * n + 35], Cells[35].BlockOptions);
        if (n > 0) {
            EXPECT_EQ(t[140 + 54 * n + 27 * (n - 1) + 26], Chests[n - 1][26].BlockOptions);
        }
    }
}

// --- Whole worlds back and forth -------------------------------------------------------

// A generated world with chests, a full inventory, options, day time and a
// camera goes out and comes back equal; saved again it gives the same bytes.
TEST_F(WorldFileBytes, GeneratedWorldRoundTripsCellForCellAndByteForByte)
{
    ASSERT_EQ(GenerateSeed(1700000000), 0);
    SetPlayer(3);
    for (int r = 0; r < 3; r++) World[400 + r][120][400] = _WORLD{static_cast<uint8_t>(67 + r), static_cast<uint8_t>(r)};
    SetSeed(1700000000);
    const uint64_t grid = GridFingerprint();
    const PlayerState saved = PlayerState::Take();
    ASSERT_EQ(SaveGame(), S_OK);
    EXPECT_EQ(State, STATE_PAUSE);
    const std::vector<uint8_t> first = ReadFileBytes(dir_.File("Mondo1.data"));
    EXPECT_EQ(ReadFileBytes(dir_.File("SemeM1.data")), Bytes("1700000000"));
    EXPECT_FALSE(dir_.Exists("Mondo1.data.tmp"));
    EXPECT_FALSE(dir_.Exists("SemeM1.data.tmp"));

    ScrambleGame();
    ChangeScreen(STATE_WORLD_SLOTS);
    ASSERT_EQ(LoadGame(), S_OK);
    EXPECT_EQ(State, STATE_WORLD_SLOTS);
    EXPECT_EQ(GridFingerprint(), grid);
    EXPECT_EQ(PlayerState::Take(), saved);
    EXPECT_EQ(Seed, 1700000000);
    EXPECT_EQ(SelectedCell, 0);
    EXPECT_EQ(SelectedBlock[0], -1.0f);
    EXPECT_TRUE(headless::MessageBoxes().empty());

    ChangeScreen(STATE_PAUSE);
    ASSERT_EQ(SaveGame(), S_OK);
    EXPECT_TRUE(ReadFileBytes(dir_.File("Mondo1.data")) == first);
}

// A file that ends after the camera: values and quantities load, options 0.
TEST_F(WorldFileBytes, FileWithoutOptionsLoads)
{
    FillGrid(_WORLD{0, 0});
    SetPlayer(2);
    const PlayerState saved = PlayerState::Take();
    ASSERT_EQ(SaveGame(), S_OK);
    std::vector<uint8_t> file = ReadFileBytes(dir_.File("Mondo1.data"));
    file.resize(file.size() - 36 - 27 * 2);
    WriteFileBytes(dir_.File("Mondo1.data"), file);

    ScrambleGame();
    ASSERT_EQ(LoadGame(), S_OK);
    PlayerState expected = saved;
    for (_INVENTORY& cell : expected.cells) cell.BlockOptions = 0;
    for (int r = 0; r < 2; r++)
        for (_INVENTORY& cell : expected.chests[r]) cell.BlockOptions = 0;
    EXPECT_EQ(PlayerState::Take(), expected);
}

// The seed file holds the ten characters of the seed; one that is missing or
// holds anything but digits leaves the time of the load.
TEST_F(WorldFileBytes, SeedFile)
{
    FillGrid(_WORLD{0, 0});
    SetSeed(1234567890);
    ASSERT_EQ(SaveGame(), S_OK);
    EXPECT_EQ(ReadFileBytes(dir_.File("SemeM1.data")), Bytes("1234567890"));
    SetSeed(0);
    ASSERT_EQ(LoadGame(), S_OK);
    EXPECT_EQ(Seed, 1234567890);

    headless::SetCalendarTime(1800000000);
    struct Case {
        const char* what;
        const char* bytes; // null: no file
    };
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}, {"letters", "12345abcde"},
                          {"eleven digits", "12345678901"}, {"beyond a seed", "9999999999"}, {"a sign", "-123456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(dir_.File("SemeM1.data").c_str());
        if (c.bytes != nullptr) WriteFileBytes(dir_.File("SemeM1.data"), Bytes(c.bytes));
        SetSeed(5);
        ASSERT_EQ(LoadGame(), S_OK);
        EXPECT_EQ(Seed, 1800000000);
    }
}

// Runs that average under 1.5 cells would pass 399,999,996 bytes: the grid
// then goes cell by cell, and the reader tells the forms apart. At exactly
// that length it stays in runs.
TEST_F(WorldFileBytes, CellByCellOnlyWhenRunsWouldNotFit)
{
    const int64_t limitRuns = 399999996 / 3;
    struct Case {
        int64_t runs;
        bool raw;
    };
    const Case cases[] = {{limitRuns, false}, {limitRuns + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        FillWithRuns(c.runs);
        SetPlayer(1);
        const uint64_t grid = GridFingerprint();
        ASSERT_EQ(SaveGame(), S_OK);
        struct stat info;
        ASSERT_EQ(stat(dir_.File("Mondo1.data").c_str(), &info), 0);
        const int64_t world = c.raw ? 400000000 : 3 * c.runs;
        EXPECT_EQ(info.st_size, world + 140 + 81);
        FillGrid(_WORLD{0, 0});
        ASSERT_EQ(LoadGame(), S_OK);
        EXPECT_EQ(GridFingerprint(), grid);
    }
}

// --- Files a load refuses ---------------------------------------------------------------

// Each damaged file is reported, the player stays on the slot screen, the
// game and the grid are as they were, and the file is left alone.
TEST_F(WorldFileBytes, DamagedFilesAreRefusedAndLeaveTheGameAlone)
{
    FillGrid(_WORLD{0, 0});
    SetPlayer(2);
    ASSERT_EQ(SaveGame(), S_OK);
    const std::vector<uint8_t> good = ReadFileBytes(dir_.File("Mondo1.data"));
    const size_t w = 2343750; // the grid section of an empty world

    struct Damage {
        const char* what;
        std::vector<uint8_t> (*make)(std::vector<uint8_t>, size_t w);
    };
    const Damage damages[] = {
        {"empty", [](std::vector<uint8_t>, size_t) { return std::vector<uint8_t>{}; }},
        {"one byte", [](std::vector<uint8_t> f, size_t) { f.resize(1); return f; }},
        {"cut inside a run", [](std::vector<uint8_t> f, size_t) { f.resize(1000001); return f; }},
        {"cut after the grid", [](std::vector<uint8_t> f, size_t w) { f.resize(w); return f; }},
        {"cut before the chest count", [](std::vector<uint8_t> f, size_t w) { f.resize(w + 81); return f; }},
        {"cut inside the chests", [](std::vector<uint8_t> f, size_t w) { f.resize(w + 82 + 54 + 10); return f; }},
        {"cut inside the camera", [](std::vector<uint8_t> f, size_t w) { f.resize(w + 82 + 108 + 2 + 19); return f; }},
        {"cut inside the options", [](std::vector<uint8_t> f, size_t w) { f.resize(w + 104 + 108 + 20); return f; }},
        {"a byte too many", [](std::vector<uint8_t> f, size_t) { f.push_back(0); return f; }},
        // One more cell at the start: the last run reaches past the grid.
        {"last run overruns the grid", [](std::vector<uint8_t> f, size_t) { f.insert(f.begin(), {0, 0, 0}); return f; }},
        {"first run shortened", [](std::vector<uint8_t> f, size_t) { f[0] = 0; return f; }},
        {"chest count beyond the tail", [](std::vector<uint8_t> f, size_t w) { f[w + 81] = 255; return f; }},
        {"camera not a number", [](std::vector<uint8_t> f, size_t w) { uint8_t nan[4] = {0, 0, 0xC0, 0x7F}; memcpy(&f[w + 84 + 108], nan, 4); return f; }},
        {"camera outside the world", [](std::vector<uint8_t> f, size_t w) { PutFloatLE(&f[w + 84 + 108 + 8], 5000.0f); return f; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const std::vector<uint8_t> bad = damage.make(good, w);
        WriteFileBytes(dir_.File("Mondo1.data"), bad);
        ExpectRefused(bad);
    }
}

// Files that are not world files at all: larger than any world file (not
// even read), and a folder in the file's place.
TEST_F(WorldFileBytes, ForeignFilesAreRefused)
{
    FillGrid(_WORLD{0, 0});
    SetPlayer(0);
    ASSERT_EQ(truncate(dir_.File("Mondo1.data").c_str(), 0), -1); // no file yet
    FILE* big = fopen(dir_.File("Mondo1.data").c_str(), "wb");
    ASSERT_NE(big, nullptr);
    fclose(big);
    ASSERT_EQ(truncate(dir_.File("Mondo1.data").c_str(), MaxWorldFileBytes + 1), 0);
    ExpectRefused({});
    unlink(dir_.File("Mondo1.data").c_str());
    ASSERT_EQ(mkdir(dir_.File("Mondo1.data").c_str(), 0755), 0);
    ExpectRefused({});
    rmdir(dir_.File("Mondo1.data").c_str());
}

} // namespace
