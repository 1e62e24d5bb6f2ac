// The world of a new game: its own new-game values, the whole generator
// from the seeded stream, and the height of the spawn column. The player's
// things are game/newplayer.h's.
#pragma once
#include <cstdint>

#include "core/progress.h"

// The world of a new game: no chests, day time 180, and the camera over the
// spawn column (its height is set once the world exists).
void ResetNewWorld();

// The generator's version: raised with any change that makes a seed give a
// different world (worldgen/, the random stream). A journal records it, and
// one of a world never saved is replayed only onto a world of the same
// version. Defined beside the ore passes (worldgen/ores.cpp), the table a
// new block of the world is added to.
extern const uint32_t WorldGeneratorVersion;

// The whole generator on the allocated grid, from the stream as seeded:
// sky, tile kinds, the 25 tiles, trees and cacti, then the pockets placed
// after them (those a later version added left out for an older
// `version`). Returns what RefreshProgress last said: PROGRESS_GO_ON,
// PROGRESS_QUIT or a negative status.
int32_t GenerateWorld(Progress& progress, uint32_t version = WorldGeneratorVersion);

// Highest non-empty layer 0 ... 198 of the column (x, z) (both 0 ... 999),
// -1 for none. Layer 199 is not looked at.
int ColumnTop(int x, int z);
// ColumnTop of the spawn column (500, 500); the player starts 5 above it.
int SpawnHeight();
