// Gravel and ore pockets: passes of small boxes scattered through a tile
// once its land is shaped, or through every tile once the trees stand, each
// pass with its own block, count, depth and size, one row each in the table
// of worldgen/ores.cpp.
#pragma once
#include <cstdint>

// When a pass is placed.
enum PassTime : uint8_t {
    PASS_WITH_TILE,    // in each tile as it is built, the passes in turn
    PASS_AFTER_TREES,  // once the trees stand, each pass over every tile in turn
};

// Where a pass may add one attempt to its count, with a draw r(5) < 2.
enum ExtraDraw : uint8_t {
    EXTRA_NONE,
    EXTRA_WOODLAND, // drawn on every tile, used on woodland only
    EXTRA_DESERT,   // drawn and used on desert tiles only
};

struct PocketPass {
    uint8_t block;
    int16_t woodland, desert; // attempts by tile kind
    ExtraDraw extra;
    bool deep;                // start layer r(200) div 4 (0 ... 49), else r(97)
    uint8_t sizes;            // each side is r(sizes) + 1
    bool soil;                // marks ore that replaces dirt or sand
    PassTime time;
    // The generator's version that added the pass. One placed after the
    // trees is left out when the world of an older version is made, which
    // the recorded worlds of the tests are; one placed with the tiles moves
    // every later draw and cannot be (it stays at 1).
    uint32_t since = 1;
};

// The passes in their fixed order, all drawing from the generator's one
// stream. A pass placed with the tiles moves every later draw: the trees,
// the next tiles. A pass after the trees, last of all, draws after
// everything else, so that it changes no cell but the ones it fills.
extern const PocketPass PocketPasses[];
extern const int NumPocketPasses;

// The passes of tile (b, c) placed with it, in their order. They never
// redraw the progress screen: together they take a few milliseconds.
void PlacePockets(int b, int c);
// The passes after the trees, each over the 25 tiles; as quick.
void PlacePocketsAfterTrees(uint32_t version);
