// Worlds and players for the save and load tests: a started game on the
// headless platform with a grid, paused in slot 1, and helpers to fill the
// grid, set and compare what a world file holds, and read files whole.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/world.h"
#include "tests/harness.h"

// Everything a world file holds besides the grid.
struct PlayerState {
    uint8_t vitals[9];
    _INVENTORY cells[36];
    uint8_t chestCount;
    _INVENTORY chests[NumChestRecords][ChestCells]; // the first chestCount count
    uint8_t day, subDay;
    uint32_t camera[5]; // the floats' bits

    static PlayerState Take();
    bool operator==(const PlayerState& other) const;
};
void PrintTo(const PlayerState& state, std::ostream* out);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Bytes(const char* text);

// One run record of a world file.
struct RunRecord {
    int cells;
    uint8_t value, options;
};
// The run records of a world file in run form, up to the end of the grid.
std::vector<RunRecord> RunsOf(const std::vector<uint8_t>& file);

void FillGrid(_WORLD cell);
bool GridIsAll(_WORLD cell);
// Fills the grid, in file order, with exactly `runs` runs of one or two
// cells (100,000,000 ... 200,000,000 of them).
void FillWithRuns(int64_t runs);

// A player with every saved value set apart from a new game's, and `chests`
// chest records in use.
void SetPlayer(int chests);
// Every saved value changed, so that a load has to put each one back.
void ScrambleGame();

class SaveTest : public GameTest {
protected:
    // Started, with a grid, paused in a game of slot 1.
    void SetUp() override;
    // From the start menu with no grid, at calendar time `now`: Play, then
    // Return on the empty slot 1, into a new world's play.
    void NewWorldFromTheStartMenu(int32_t now);
    // Loads slot 1 from the slot screen and expects it refused: the game,
    // the first cell of the grid and, when `file` is not empty, the file's
    // bytes are unchanged, and one message box said so.
    void ExpectRefused(const std::vector<uint8_t>& file);
};
