// The game state several layers read: one player, one screen, one world at
// a time. Each is defined once in core/state.cpp; its comment names the
// module that writes it (readers may be many) and when it is reset: "new
// game" by the new-game and load sequences, "run" kept from start-up to
// shutdown. A module's own state lives in its own header with its reset.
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
};

// --- Kept for the run (ResetRunState) -------------------------------------
extern const uint8_t& State; // current screen, read-only: ChangeScreen alone writes it (each screen's key step, the long operations, start-up)
extern uint8_t Lang;         // 1 = Italian, anything else English; save/settings at start-up, then the options screen (app/menus)
extern uint8_t RAM;          // rendering distance 0..4; save/settings at start-up, then NextRenderDistance (game/playing)
extern uint8_t IfFirstTime;  // 1 until the world grid has been allocated; the first new game or load (app/) clears it
extern uint8_t Pause;        // pause menu highlight: PauseGame (game/playing) sets 1, the menu (app/menus) moves it
extern int32_t Polygons;     // faces drawn this frame: counted by the world pass (render/), cleared by the frame loop (app/frame)
extern uint8_t CreateProj;   // 1 = rebuild projection and fog next playing frame: set by whatever changes them (NextRenderDistance, the field of view in app/menus), cleared by the frame (app/frame) once the device has them

// --- Long operations (app/newgame, app/saveload) -------------------------
extern uint8_t Init;             // 1 while InitGame runs (app/newgame)
extern char LoadingText[100];    // progress text: a new game's stages in words (app/progress)

// --- Reset by a new game (ResetSharedGameState) ---------------------------
// The world file's tail (save/worldformat) writes what it holds on a load.
extern int32_t Seed;             // calendar seconds at the start of the new game or load (app/); the seed file
extern uint8_t DayTime;          // time of day 0..239: the day cycle (worldgen/daycycle); new game 180
extern uint8_t SubDayTime;       // sub-units 0..239, likewise; new game 0
extern float TimeLuminance;      // daylight factor 0.5625..1.0; written by the day cycle alone
extern uint8_t Biome[25];        // 0 woodland, 1 desert, tile (b, c) at 5b + c; the generator (worldgen/terrain)

extern float xTransCamera, yTransCamera, zTransCamera; // eye position in blocks: the body (game/movement), respawn (game/vitals), new game
extern float xzRotCamera, yRotCamera;                  // heading and pitch, radians: mouse look (game/playing), respawn, leaving a world (app/menus)
extern float SelectedBlock[3];   // targeted block, (-1, -1, -1) for none: targeting (game/targeting) before each playing frame is drawn; cleared by a new game or load
extern uint8_t NewBlock;         // face code 0..6 where a new block would go: targeting alone

// Cells and chests: the item rules (game/items, inventory, mining) and a new game.
extern _INVENTORY Cells[NumCells];
extern uint8_t SelectedCell;     // hot-bar cell 0..8 held in the hand: the hot-bar keys (game/playing); new game or load 0
extern uint8_t MaxStack;         // largest quantity of one cell (250); nothing changes it
extern _INVENTORY Chests[NumChestRecords][ChestCells];
extern uint8_t NumOfChests;      // records in use: mining adds and removes them (game/mining)

// Vitals: set by a new game, read back from a world file; nothing else writes them.
extern uint8_t HP, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins;

extern int32_t SelectedRecipe;   // the recipe panel's selection: crafting (game/crafting); 0 on a new game, load or leaving the pause menu
extern uint8_t DrawSprite;       // 1 = playing overlay drawn: E in play (game/playing); new game or load 1
extern uint8_t IsMining;         // 1 while the targeted block is being mined: mining alone (game/mining)
extern uint8_t Breaking;         // crack stage 0..7 of the block being mined: mining alone

// Every change of screen goes through here, so that a newcomer finds who
// moves the game from screen to screen by looking for its callers.
void ChangeScreen(uint8_t state);

// The run's values as at start-up (screen 0, Italian, distance 0, no grid yet).
void ResetRunState();
// The new-game group as at start-up, except what mining and targeting reset
// themselves (ResetMiningState, ResetTargetState).
void ResetSharedGameState();
