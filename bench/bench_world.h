// The world the benchmarks measure: the same fixed seed everywhere, so
// figures from different benchmarks and runs speak of the same world.
#pragma once
#include <cstdint>

constexpr int32_t BenchSeed = 1700000000;

// Allocates the grid and generates the world of the fixed seed, with the
// player reset as a new game does. Done once per process; false when the
// grid cannot be allocated or generation fails.
bool GenerateBenchWorld();

// The reference view: landed at the spawn column (500, 500), heading 0,
// pitch 0, day time 180.
void StandAtReferenceView();
