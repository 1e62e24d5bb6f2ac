// The world and player of a new game: the reset of everything a new game
// starts afresh, the whole generator from the seeded stream, and the
// height of the spawn column.
#pragma once
#include <cstdint>

#include "core/progress.h"

// The player of a new game: at the spawn column with a wooden axe and a
// wooden pickaxe, full vitals, no chests, at day time 180. The height is
// set once the world exists.
void ResetPlayer();

// The whole generator on the allocated grid, from the stream as seeded:
// sky, tile kinds, the 25 tiles, then trees and cacti. Returns what
// RefreshProgress last said: PROGRESS_GO_ON, PROGRESS_QUIT or a negative
// status.
int32_t GenerateWorld(Progress& progress);

// Highest non-empty layer 0 ... 198 of the column (x, z) (both 0 ... 999),
// -1 for none. Layer 199 is not looked at.
int ColumnTop(int x, int z);
// ColumnTop of the spawn column (500, 500); the player starts 5 above it.
int SpawnHeight();
