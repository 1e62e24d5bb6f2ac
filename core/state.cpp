#include "core/state.h"

#include <cstring>

// Written by ChangeScreen alone: elsewhere `State` is a read-only view.
static uint8_t Screen = STATE_NONE;
const uint8_t& State = Screen;

void ChangeScreen(uint8_t state) { Screen = state; }
uint8_t Lang = 1;
uint8_t RAM = 0;
uint8_t IfFirstTime = 1;
uint8_t Pause = 0;
int32_t Polygons = 0;
uint8_t CreateProj = 1;

uint8_t Init = 0;
char LoadingText[100] = "";

int32_t Seed = 0;
uint8_t DayTime = 0;
uint8_t SubDayTime = 0;
float TimeLuminance = 0.0f;
uint8_t Biome[25] = {};

float xTransCamera = 0, yTransCamera = 0, zTransCamera = 0;
float xzRotCamera = 0, yRotCamera = 0;
float SelectedBlock[3] = {-1, -1, -1};
uint8_t NewBlock = 0;

_INVENTORY Cells[NumCells] = {};
uint8_t SelectedCell = 0;
uint8_t MaxStack = 250;
_INVENTORY Chests[NumChestRecords][ChestCells] = {};
uint8_t NumOfChests = 0;

uint8_t HP = 10, MaxHP = 10, FP = 5, MaxFP = 5, BP = 3, MaxBP = 3, SP = 0, Stars = 0, Coins = 0;

int32_t SelectedRecipe = 0;
uint8_t DrawSprite = 0;
uint8_t IsMining = 0;
uint8_t Breaking = 0;

void ResetRunState()
{
    Screen = STATE_NONE;
    Lang = 1;
    RAM = 0;
    IfFirstTime = 1;
    Pause = 0;
    Polygons = 0;
    CreateProj = 1;
    Init = 0;
    memset(LoadingText, 0, sizeof LoadingText);
}

void ResetSharedGameState()
{
    Seed = 0;
    DayTime = SubDayTime = 0;
    TimeLuminance = 0.0f;
    memset(Biome, 0, sizeof Biome);
    xTransCamera = yTransCamera = zTransCamera = 0.0f;
    xzRotCamera = yRotCamera = 0.0f;
    memset(Cells, 0, sizeof Cells);
    memset(Chests, 0, sizeof Chests);
    SelectedCell = 0;
    MaxStack = 250;
    NumOfChests = 0;
    HP = MaxHP = 10;
    FP = MaxFP = 5;
    BP = MaxBP = 3;
    SP = Stars = Coins = 0;
    SelectedRecipe = 0;
    DrawSprite = 0;
}
