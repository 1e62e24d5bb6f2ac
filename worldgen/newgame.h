// The world of a new game: its own new-game values, the whole generator
// from the seeded stream, and the height of the spawn column. The player's
// things are game/newplayer.h's.
#pragma once
#include <cstdint>

#include "core/progress.h"

// The world of a new game: no chests, day time 180, and the camera over the
// spawn column (its height is set once the world exists).
void ResetNewWorld();

// The whole generator on the allocated grid, from the stream as seeded:
// sky, tile kinds, the 25 tiles, trees and cacti, then the pockets placed
// after them. Returns what
// RefreshProgress last said: PROGRESS_GO_ON, PROGRESS_QUIT or a negative
// status.
int32_t GenerateWorld(Progress& progress);

// Highest non-empty layer 0 ... 198 of the column (x, z) (both 0 ... 999),
// -1 for none. Layer 199 is not looked at.
int ColumnTop(int x, int z);
// ColumnTop of the spawn column (500, 500); the player starts 5 above it.
int SpawnHeight();
