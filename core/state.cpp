/*
 * Holds the shared game state in two file-local structs, run and game, whose default member
 * initializers are the start-up values. Other files see each field only through a const reference
 * bound here. They change fields only through the small setters below, each of which writes one
 * field or a fixed group of fields. ResetRunState and ResetSharedGameState restore a whole group
 * by assigning a freshly value-initialized struct, so a field added with an initializer is reset
 * with no further code.
 */
#include "core/state.h"

#include <cstdio>
#include <cstring>

// The state is held here, in two groups whose start-of-program values are
// written once, in their definitions: a reset is one assignment.
namespace {
// The initializers are what ResetRunState brings back: screen STATE_NONE, Lang 1, distance 0, no
// grid yet, and a projection to build.
struct RunState {
    uint8_t Screen = STATE_NONE;
    uint8_t Lang = 1;
    uint8_t RAM = 0;
    uint8_t IfFirstTime = 1;
    uint8_t Pause = 0;
    uint8_t CreateProj = 1;
    uint8_t Init = 0;
    // Fixed at 100 bytes, so SetLoadingText keeps at most 99 characters plus the terminating zero.
    char LoadingText[100] = "";
};
RunState run;
} // namespace
// Each reference is bound once to a field of run, so a reader sees every later write yet cannot
// assign through it.
const uint8_t& State = run.Screen;
const uint8_t& Lang = run.Lang;
const uint8_t& RAM = run.RAM;
const uint8_t& IfFirstTime = run.IfFirstTime;
const uint8_t& Pause = run.Pause;
const uint8_t& CreateProj = run.CreateProj;
const uint8_t& Init = run.Init;
const char (&LoadingText)[100] = run.LoadingText;


namespace {
struct SharedGameState {
    int32_t Seed = 0;
    uint8_t DayTime = 0;
    uint8_t SubDayTime = 0;
    float TimeLuminance = 0.0f;
    uint8_t Biome[25] = {};
    float xTransCamera = 0;
    float yTransCamera = 0;
    float zTransCamera = 0;
    float xzRotCamera = 0;
    float yRotCamera = 0;
    // The value -1 on all three axes marks no targeted block, and ClearTarget writes the same
    // three values.
    float SelectedBlock[3] = {-1, -1, -1};
    uint8_t NewBlock = 0;
    _INVENTORY Cells[NumCells] = {};
    uint8_t SelectedCell = 0;
    uint8_t MaxStack = 250;
    // These are 256 records of 27 three-byte cells, 20736 bytes, zeroed at start-up and by each
    // reset.
    _INVENTORY Chests[NumChestRecords][ChestCells] = {};
    uint8_t NumOfChests = 0;
    uint8_t HP = 10;
    uint8_t MaxHP = 10;
    uint8_t FP = 5;
    uint8_t MaxFP = 5;
    uint8_t BP = 3;
    uint8_t MaxBP = 3;
    uint8_t SP = 0;
    uint8_t Stars = 0;
    uint8_t Coins = 0;
    int32_t SelectedRecipe = 0;
    uint8_t DrawSprite = 0;
    uint8_t IsMining = 0;
    uint8_t Breaking = 0;
};
SharedGameState game;
} // namespace
const int32_t& Seed = game.Seed;
const uint8_t& DayTime = game.DayTime;
const uint8_t& SubDayTime = game.SubDayTime;
const float& TimeLuminance = game.TimeLuminance;
const uint8_t (&Biome)[25] = game.Biome;
const float& xTransCamera = game.xTransCamera;
const float& yTransCamera = game.yTransCamera;
const float& zTransCamera = game.zTransCamera;
const float& xzRotCamera = game.xzRotCamera;
const float& yRotCamera = game.yRotCamera;
const float (&SelectedBlock)[3] = game.SelectedBlock;
const uint8_t& NewBlock = game.NewBlock;
const _INVENTORY (&Cells)[NumCells] = game.Cells;
const uint8_t& SelectedCell = game.SelectedCell;
const uint8_t& MaxStack = game.MaxStack;
const _INVENTORY (&Chests)[NumChestRecords][ChestCells] = game.Chests;
const uint8_t& NumOfChests = game.NumOfChests;
const uint8_t& HP = game.HP;
const uint8_t& MaxHP = game.MaxHP;
const uint8_t& FP = game.FP;
const uint8_t& MaxFP = game.MaxFP;
const uint8_t& BP = game.BP;
const uint8_t& MaxBP = game.MaxBP;
const uint8_t& SP = game.SP;
const uint8_t& Stars = game.Stars;
const uint8_t& Coins = game.Coins;
const int32_t& SelectedRecipe = game.SelectedRecipe;
const uint8_t& DrawSprite = game.DrawSprite;
const uint8_t& IsMining = game.IsMining;
const uint8_t& Breaking = game.Breaking;

void ChangeScreen(uint8_t state) { run.Screen = state; }
void SetLanguage(uint8_t lang) { run.Lang = lang; }
void SetRenderDistance(uint8_t ram) { run.RAM = ram; }
void NoteWorldGridMade() { run.IfFirstTime = 0; }
void NoteWorldGridGone() { run.IfFirstTime = 1; }
void SetPauseEntry(uint8_t entry) { run.Pause = entry; }
void RequestProjection() { run.CreateProj = 1; }
void NoteProjectionMade() { run.CreateProj = 0; }
void SetNewGameRunning(bool running) { run.Init = running ? 1 : 0; }
// Formatting through "%s" copies text as it is, even if it holds percent signs, and snprintf cuts
// anything past 99 characters while still ending the buffer with a zero.
void SetLoadingText(const char* text) { snprintf(run.LoadingText, sizeof run.LoadingText, "%s", text); }

void SetSeed(int32_t seed) { game.Seed = seed; }
void SetDayTime(uint8_t day, uint8_t sub)
{
    game.DayTime = day;
    game.SubDayTime = sub;
}
void SetTimeLuminance(float luminance) { game.TimeLuminance = luminance; }
// The tile is not range-checked, so the caller must pass 0..24; tile (b, c) is 5b + c, so (2, 3)
// is 13.
void SetBiome(int tile, uint8_t kind) { game.Biome[tile] = kind; }

void PlaceCamera(float x, float y, float z)
{
    game.xTransCamera = x;
    game.yTransCamera = y;
    game.zTransCamera = z;
}
void SetEyeHeight(float y) { game.yTransCamera = y; }
void TurnCamera(float xz, float y)
{
    game.xzRotCamera = xz;
    game.yRotCamera = y;
}

void SetTarget(float x, float y, float z)
{
    game.SelectedBlock[0] = x;
    game.SelectedBlock[1] = y;
    game.SelectedBlock[2] = z;
}
void ClearTarget() { SetTarget(-1.0f, -1.0f, -1.0f); }
void SetNewBlockFace(uint8_t face) { game.NewBlock = face; }

void SetCell(int cell, _INVENTORY content) { game.Cells[cell] = content; }
// Only the count changes; the cell's identifier and options stay as they were.
void SetCellQuantity(int cell, uint8_t quantity) { game.Cells[cell].Quantity = quantity; }
// Zero bytes give every one of the 63 cells identifier 0, options 0 and quantity 0, including the
// open-chest cells 36..62.
void ClearCells() { memset(game.Cells, 0, sizeof game.Cells); }
void SelectCell(uint8_t cell) { game.SelectedCell = cell; }
void SetChestCell(int record, int cell, _INVENTORY content) { game.Chests[record][cell] = content; }
void SetNumOfChests(uint8_t records) { game.NumOfChests = records; }

// The pointer table lists the fields in the world file's order, so vitals[i] lands in the i-th
// one. A new player's {10, 10, 5, 5, 3, 3, 0, 0, 0} gives back the start-up values.
void SetVitals(const uint8_t (&vitals)[NumVitals])
{
    uint8_t* const to[NumVitals] = {&game.HP, &game.MaxHP, &game.FP,  &game.MaxFP, &game.BP,
                                    &game.MaxBP, &game.SP, &game.Stars, &game.Coins};
    for (int i = 0; i < NumVitals; i++) *to[i] = vitals[i];
}

void SetSelectedRecipe(int32_t recipe) { game.SelectedRecipe = recipe; }
void ShowOverlay(uint8_t shown) { game.DrawSprite = shown; }
void SetMining(uint8_t mining) { game.IsMining = mining; }
void SetCrackStage(uint8_t stage) { game.Breaking = stage; }

// Assigning a value-initialized RunState restores every initializer at once, including an empty
// LoadingText.
void ResetRunState() { run = RunState{}; }
// Likewise for the new-game group, including zeroed Cells and Chests and the (-1, -1, -1) target.
void ResetSharedGameState() { game = SharedGameState{}; }
