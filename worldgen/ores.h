// Gravel and ore pockets: passes of small boxes scattered through a tile
// once its land is shaped, each pass with its own block, count, depth and
// size, one row each in the table of worldgen/ores.cpp.
#pragma once
#include <cstdint>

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
};

// The passes in their fixed order: each draws from the generator's one
// stream, so a row added or moved changes every seed's world.
extern const PocketPass PocketPasses[];
extern const int NumPocketPasses;

// The pocket passes of tile (b, c), in their order. They never redraw the
// progress screen: together they take a few milliseconds.
void PlacePockets(int b, int c);
