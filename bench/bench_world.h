// The world the benchmarks measure: the same fixed seed everywhere, so
// figures from different benchmarks and runs speak of the same world.
#pragma once
#include <cstdint>

#include "core/world.h"

constexpr int32_t BenchSeed = 1700000000;

// Allocates the grid and generates the world of the fixed seed, with the
// player reset as a new game does. Done once per process; false when the
// grid cannot be allocated or generation fails.
bool GenerateBenchWorld();

// The reference view: landed at the spawn column (500, 500), heading 0,
// pitch 0, day time 180.
void StandAtReferenceView();

// --- Named views ------------------------------------------------------------
// Places on the bench world that load the frame differently: how much of
// the view box is open, how much is hidden behind nearer blocks, how much
// torch light and glass there is. The frame benchmark and the device check
// both draw them.

struct BenchView {
    const char* name;
    float x, z;       // eye column; a block is centred on whole numbers
    int ground;       // layer of the block the eye is measured from (the floor underground)
    float lift;       // eye above that layer: 1.9001 stands on it as a landed player does
    float yaw, pitch; // xzRotCamera (0 looks toward +z), yRotCamera (negative looks down)
    uint8_t dayTime;  // 120 is the darkest night
    uint8_t heldCell; // hot-bar cell in the hand; a torch there lights the cells around the eye
    void (*edit)();   // changes to the world the view needs, or null; safe to make again
};

enum : int {
    VIEW_REFERENCE = 0, // at the spawn, looking north into the woods
    VIEW_OPEN,          // a long view over the dunes of the desert to the edge of the woods
    VIEW_HIGH,          // 30 cells above the forest, looking down over the tree tops
    VIEW_CAVE,          // inside a cave 80 cells under the ground, a torch in the hand
    VIEW_NIGHT_TORCHES, // the darkest night, torches on the ground around and one in the hand
    VIEW_GLASS,         // two walls of glass and loose panes behind them, drawn far to near
    NumBenchViews
};

extern const BenchView BenchViews[NumBenchViews];

// Puts the camera, the time of day and the hand where `view` says, after
// making its edits to the world (each placed far from the other views, so
// that they change no other view's picture).
void StandAt(const BenchView& view);
void StandAtBenchView(int index);

// --- Editing a block ----------------------------------------------------------

// A block of the reference view within the player's reach and on screen:
// the ground four cells ahead of the eye.
constexpr int ReachableX = 500, ReachableY = 115, ReachableZ = 504;

// What mining a block took away: the block and the torches that hung on it.
struct MinedBlock {
    int x, y, z;
    _WORLD block;
    int torches;       // torches that came off with it, at most one a side but the bottom
    int torchAt[5][3]; // where each hung
    _WORLD torch[5];
};

// Mines the block at (x, y, z) as the game does once it breaks: the cell
// becomes air and the torches hanging on it come off. (The light volume and
// the glass list are rebuilt by every frame; the blocks used here are no
// chests, so no chest record goes.)
MinedBlock MineBlockAt(int x, int y, int z);
// Puts back what MineBlockAt took away.
void PlaceBack(const MinedBlock& mined);
