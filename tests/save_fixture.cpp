/*
 * Helpers for save and load tests. PlayerState::Take snapshots the saved player values into a
 * zeroed struct, so two snapshots compare with memcmp. RunsOf decodes a world file's run records.
 * FillGrid, GridIsAll and FillWithRuns treat the whole grid as one flat array. SetPlayer and
 * ScrambleGame set every saved field apart from a new game's. SaveTest::SetUp leaves a started
 * game paused in slot 1 with a grid, and ExpectRefused checks that a failed load changed nothing.
 */
#include "tests/save_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "app/saveload.h"
#include "app/session.h"
#include "core/status.h"
#include "app/menus.h"

PlayerState PlayerState::Take()
{
    PlayerState s;
    // Zeroing covers padding too, so memcmp in operator== sees only the bytes set below.
    memset(&s, 0, sizeof s);
    const uint8_t vitals[9] = {HP, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins};
    memcpy(s.vitals, vitals, 9);
    memcpy(s.cells, Cells, sizeof s.cells);
    s.chestCount = NumOfChests;
    // Only the records in use are copied; the rest stay zero and never affect a comparison.
    memcpy(s.chests, Chests, sizeof(Chests[0]) * NumOfChests);
    s.day = DayTime;
    s.subDay = SubDayTime;
    const float camera[5] = {xTransCamera, yTransCamera, zTransCamera, xzRotCamera, yRotCamera};
    // The floats are kept as bits, so the comparison is exact: -0.0 and 0.0 differ.
    memcpy(s.camera, camera, sizeof camera);
    return s;
}

bool PlayerState::operator==(const PlayerState& other) const { return memcmp(this, &other, sizeof *this) == 0; }

// gtest calls PrintTo to show a PlayerState in failure messages; it prints a few fields, camera x
// as raw bits.
void PrintTo(const PlayerState& s, std::ostream* out)
{
    *out << "vitals " << int(s.vitals[0]) << "/" << int(s.vitals[1]) << " cell0 " << int(s.cells[0].BlockValue) << ","
         << int(s.cells[0].BlockOptions) << "," << int(s.cells[0].Quantity) << " chests " << int(s.chestCount)
         << " day " << int(s.day) << "." << int(s.subDay) << " camera x bits " << s.camera[0];
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    uint8_t chunk[1 << 16];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) {
        EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    fclose(file);
}

// The terminating NUL is not included.
std::vector<uint8_t> Bytes(const char* text) { return std::vector<uint8_t>(text, text + strlen(text)); }

std::vector<RunRecord> RunsOf(const std::vector<uint8_t>& file)
{
    std::vector<RunRecord> runs;
    int64_t cells = 0;
    // Each record is three bytes: cell count minus one, value, options; bytes 4,2,0 are five cells
    // of value 2. A trailing partial record is ignored, and reading stops once 200,000,000 cells
    // are covered.
    for (size_t pos = 0; pos + 3 <= file.size() && cells < 200000000; pos += 3) {
        runs.push_back(RunRecord{file[pos] + 1, file[pos + 1], file[pos + 2]});
        cells += file[pos] + 1;
    }
    return runs;
}

static _WORLD* FirstCell() { return &World[0][0][0]; }
// 1000 × 200 × 1000 = 200,000,000 cells, walked from World[0][0][0] as one array.
static const size_t GridCells = size_t{1000} * 200 * 1000;

void FillGrid(_WORLD cell) { std::fill_n(FirstCell(), GridCells, cell); }

bool GridIsAll(_WORLD cell)
{
    const _WORLD* c = FirstCell();
    for (size_t i = 0; i < GridCells; i++)
        if (c[i].BlockValue != cell.BlockValue || c[i].BlockOptions != cell.BlockOptions) return false;
    return true;
}

void FillWithRuns(int64_t runs)
{
    // Runs of one or two cells must cover 200,000,000 cells, so singles + 2·pairs = 200,000,000
    // and singles + pairs = runs; runs = 150,000,000 gives 50,000,000 pairs and 100,000,000
    // singles.
    const int64_t pairs = 200000000 - runs; // runs of two cells
    const int64_t singles = runs - pairs;
    int64_t started = 0;
    int left = 0;
    uint8_t value = 2;
    // y outermost, then x, then z: the order the runs are laid down in.
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 1000; x++) {
            _WORLD* row = World[x][y];
            for (int z = 0; z < 1000; z++) {
                if (left == 0) {
                    // The first `singles` runs take one cell, the rest two.
                    left = started++ < singles ? 1 : 2;
                    // Values alternate 1, 2, 1, … from the starting 2, so neighbouring runs always
                    // differ and never merge.
                    value = static_cast<uint8_t>(3 - value);
                }
                row[z] = _WORLD{value, 0};
                left--;
            }
        }
}

void SetPlayer(int chests)
{
    SetVitals({7, 12, 1, 6, 2, 4, 9, 3, 250});
    for (int i = 0; i < 36; i++)
        SetCell(i, _INVENTORY{static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i % 3), static_cast<uint8_t>(i * 7 % 250 + 1)});
    SetNumOfChests(static_cast<uint8_t>(chests));
    for (int r = 0; r < chests; r++)
        for (int c = 0; c < ChestCells; c++)
            SetChestCell(r, c,
                         _INVENTORY{static_cast<uint8_t>((r + c) % 75 + 1), static_cast<uint8_t>((r * c) % 5),
                                    static_cast<uint8_t>((r + 3 * c) % 250 + 1)});
    SetDayTime(37, 201);
    PlaceCamera(123.456f, 101.9001f, 999.75f);
    TurnCamera(-2.5f, 0.7f);
}

void ScrambleGame()
{
    SetVitals({99, 99, 99, 99, 99, 99, 99, 99, 99});
    for (int i = 0; i < NumCells; i++) SetCell(i, _INVENTORY{9, 9, 9});
    SetNumOfChests(0);
    for (int r = 0; r < NumChestRecords; r++)
        for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, _INVENTORY{8, 8, 8});
    SetDayTime(0, 0);
    PlaceCamera(0.0f, 0.0f, 0.0f);
    TurnCamera(0.0f, 0.0f);
    SelectCell(5);
    SetTarget(3.0f, 3.0f, 3.0f);
}

void SaveTest::SetUp()
{
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    ResetSaveLoadState(); // no save has run yet in this game
    ASSERT_TRUE(AllocWorld());
    NoteWorldGridMade();
    SetWorldSlot(1);
    ChangeScreen(STATE_PAUSE);
    SetPauseEntry(2);
}

void SaveTest::NewWorldFromTheStartMenu(int32_t now)
{
    FreeWorld();
    NoteWorldGridGone();
    ChangeScreen(STATE_START_MENU);
    headless::SetCalendarTime(now);
    Tap(KEY_RETURN, 200); // Play
    Tap(KEY_RETURN, 200); // slot 1 is empty: a new world
    ASSERT_EQ(State, STATE_PLAYING);
}

void SaveTest::ExpectRefused(const std::vector<uint8_t>& file)
{
    // Marker values: a refused load must leave this cell, the player and the seed as set here.
    World[0][0][0] = _WORLD{42, 1};
    const PlayerState before = PlayerState::Take();
    SetSeed(77);
    ChangeScreen(STATE_WORLD_SLOTS);
    headless::ClearCalls();
    EXPECT_EQ(LoadGame(), E_FAIL);
    EXPECT_EQ(State, STATE_WORLD_SLOTS);
    EXPECT_TRUE(PlayerState::Take() == before);
    EXPECT_EQ(Seed, 77);
    EXPECT_EQ(World[0][0][0].BlockValue, 42);
    // Exactly one message box, the refusal.
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    // An empty `file` skips the byte check.
    if (!file.empty()) {
        EXPECT_TRUE(ReadFileBytes(dir_.File("Mondo1.data")) == file);
    }
}
