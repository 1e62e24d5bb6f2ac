// The game state several layers read: one player, one screen, one world at
// a time. It is held in core/state.cpp in two groups, each reset whole:
// "run", kept from start-up to shutdown, and "new game", set again by the
// new-game and load sequences. A module's own state lives in its own
// header with its reset.
#pragma once
#include <cstdint>

// One inventory cell: identifier, options copied from the block, quantity.
struct _INVENTORY {
    uint8_t BlockValue;
    uint8_t BlockOptions;
    uint8_t Quantity;
};
static_assert(sizeof(_INVENTORY) == 3, "an inventory cell is three bytes in the save file");

constexpr int NumCells = 63;        // 0..8 hot-bar, 0..35 inventory, 36..62 open chest
constexpr int NumChestRecords = 256;
constexpr int ChestCells = 27;

// Screen state codes of `State`.
enum : uint8_t {
    STATE_NONE = 0,
    STATE_PROGRESS = 1,
    STATE_UNUSED = 2,
    STATE_START_MENU = 3,
    STATE_PLAYING = 4,
    STATE_DEATH = 5,
    STATE_OPTIONS = 6,
    STATE_QUIT = 7,
    STATE_PAUSE = 8,
    STATE_WORLD_SLOTS = 9,
    STATE_INVENTORY = 10,
    STATE_CHEST = 11,
    STATE_RECOVERY = 12, // the question whether to recover a slot's unsaved play
    STATE_CONTROLS = 13, // Options -> Controls: the bindings of every action
    STATE_DISCARD = 14,  // the question whether to quit without saving the play since the last Save
    STATE_WORLD_MENU = 15,     // a slot's own menu: play, rename, copy, back up, restore, share, delete
    STATE_WORLD_FORM = 16,     // a new world's name and seed, or a world's new name
    STATE_WORLD_LIST = 17,     // a list to choose from: backups, shared files, slots
    STATE_WORLD_QUESTION = 18, // the world menu's yes/no questions (delete, overwrite, restore)
};

// Each variable below is a read-only view: core/state.cpp holds it, and the
// writers listed with it, named by purpose, are the only way to change it,
// so that a write from anywhere else does not compile. The comments name
// who calls each writer.

// --- Kept for the run (ResetRunState) -------------------------------------
extern const uint8_t& State;       // current screen
extern const uint8_t& Lang;        // 1 = Italian, anything else English
extern const uint8_t& RAM;         // rendering distance 0..4
extern const uint8_t& IfFirstTime; // 1 until the world grid has been allocated
extern const uint8_t& Pause;       // pause menu highlight
extern const uint8_t& CreateProj;  // 1 = rebuild projection and fog next playing frame

// Every change of screen goes through here, so that a newcomer finds who
// moves the game from screen to screen by looking for its callers: each
// screen's key step, the long operations, start-up.
void ChangeScreen(uint8_t state);
void SetLanguage(uint8_t lang);      // save/settings at start-up, the options screen
void SetRenderDistance(uint8_t ram); // save/settings at start-up, NextRenderDistance (game/playing)
void NoteWorldGridMade();            // the first new game or load (app/newgame)
void NoteWorldGridGone();            // start-up (app/frame)
void SetPauseEntry(uint8_t entry);   // PauseGame (game/playing) sets 1, the pause menu moves it
void RequestProjection();            // whatever changes projection or fog (the distance, the field of view)
void NoteProjectionMade();           // the frame (app/frame), once the device has them

// --- Long operations (app/newgame, app/progress) --------------------------
extern const uint8_t& Init;              // 1 while InitGame runs
extern const char (&LoadingText)[100];   // progress text: a new game's stages in words
void SetNewGameRunning(bool running);    // InitGame (app/newgame)
void SetLoadingText(const char* text);   // the progress screen (app/progress)

// --- Reset by a new game (ResetSharedGameState) ---------------------------
extern const int32_t& Seed;          // calendar seconds at the start of the new game or load; the seed file
extern const uint8_t& DayTime;       // time of day 0..239; new game 180
extern const uint8_t& SubDayTime;    // sub-units 0..239, likewise; new game 0
extern const float& TimeLuminance;   // daylight factor 0.5625..1.0
extern const uint8_t (&Biome)[25];   // 0 woodland, 1 desert, tile (b, c) at 5b + c
void SetSeed(int32_t seed);                   // a new game, a load (app/), the world dumper
void SetDayTime(uint8_t day, uint8_t sub);    // the day cycle (worldgen/daycycle), a new world, a load
void SetTimeLuminance(float luminance);       // the day cycle alone
void SetBiome(int tile, uint8_t kind);        // the generator (worldgen/terrain)

// The camera: eye position in blocks, heading and pitch in radians.
extern const float& xTransCamera;
extern const float& yTransCamera;
extern const float& zTransCamera;
extern const float& xzRotCamera;
extern const float& yRotCamera;
void PlaceCamera(float x, float y, float z);  // the body (game/movement), respawn (game/vitals), a new world, a load
void SetEyeHeight(float y);                   // the body's jump, fall and landing (game/movement)
void TurnCamera(float xz, float y);           // the look (game/playing), respawn, leaving a world, a load

// The target: the block looked at, (-1, -1, -1) for none, and the face code
// 0..6 where a new block would go; targeting (game/targeting) before each
// playing frame is drawn, cleared by a new game or load.
extern const float (&SelectedBlock)[3];
extern const uint8_t& NewBlock;
void SetTarget(float x, float y, float z);
void ClearTarget();
void SetNewBlockFace(uint8_t face);

// Cells and chests: the item rules (game/items, inventory, mining,
// crafting), a new player, a load, the journal's replay.
extern const _INVENTORY (&Cells)[NumCells];
extern const uint8_t& SelectedCell;  // hot-bar cell 0..8 held in the hand
extern const uint8_t& MaxStack;      // largest quantity of one cell (250); nothing changes it
extern const _INVENTORY (&Chests)[NumChestRecords][ChestCells];
extern const uint8_t& NumOfChests;   // chest records in use
void SetCell(int cell, _INVENTORY content);
void SetCellQuantity(int cell, uint8_t quantity);
void ClearCells();                                        // a new player
void SelectCell(uint8_t cell);                            // the hot-bar keys (game/playing), a new player, a load
void SetChestCell(int record, int cell, _INVENTORY content);
void SetNumOfChests(uint8_t records);                     // mining adds and removes records; a new world, a load

// Vitals: set by a new player, read back from a world file.
extern const uint8_t& HP;
extern const uint8_t& MaxHP;
extern const uint8_t& FP;
extern const uint8_t& MaxFP;
extern const uint8_t& BP;
extern const uint8_t& MaxBP;
extern const uint8_t& SP;
extern const uint8_t& Stars;
extern const uint8_t& Coins;
constexpr int NumVitals = 9;
// In the world file's order: HP, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins.
void SetVitals(const uint8_t (&vitals)[NumVitals]);

extern const int32_t& SelectedRecipe; // the recipe panel's selection
extern const uint8_t& DrawSprite;     // 1 = playing overlay drawn
extern const uint8_t& IsMining;       // 1 while the targeted block is being mined
extern const uint8_t& Breaking;       // crack stage 0..7 of the block being mined
void SetSelectedRecipe(int32_t recipe); // crafting (game/crafting); 0 on a new game, load or leaving the pause menu
void ShowOverlay(uint8_t shown);      // E in play (game/playing); a new player or load 1
void SetMining(uint8_t mining);       // mining alone (game/mining)
void SetCrackStage(uint8_t stage);    // likewise

// The run's values as at start-up (screen 0, Italian, distance 0, no grid yet).
void ResetRunState();
// The new-game group as at start-up.
void ResetSharedGameState();
