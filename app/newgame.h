// The new-game sequence: device states for play, the block geometry and the
// grid on the first game, the generator under the progress screen, and the
// player placed above the spawn column.
#pragma once
#include <cstdint>

#include "core/progress.h"

// The device for the progress screen of a new game or a load: a white
// material, lighting on (with no light, every block takes the ambient
// colour), fog off.
void PrepareLongOperationDevice();
// The device for play once the world is ready: fog on, white ambient; the
// pointer put back inside the window.
void PreparePlayingDevice();

// What the first game of a run makes before its world: the block geometry,
// a redraw of the progress screen, the grid. Later games find them made.
enum FirstGameResult : int32_t {
    FIRST_GAME_READY,       // made now or before
    FIRST_GAME_QUIT,        // the window was closed at the redraw
    FIRST_GAME_FAILED,      // the geometry or the redraw failed
    FIRST_GAME_NO_MEMORY,   // the grid could not be allocated
};
// Shared by the new game and the load, which each say their own failures.
FirstGameResult PrepareFirstGame(Progress& progress);

// InitGame's result when the window was closed during generation: the world
// is unfinished, must not be played, and the program is ending.
constexpr int32_t NEW_GAME_ABANDONED = 1;

// 0 when the new world is ready to play; NEW_GAME_ABANDONED; E_FAIL when the
// block geometry or the grid could not be made or a redraw failed. The seed
// is the calendar time.
int32_t InitGame();
// The same world again from its seed (the recovery of a world never saved).
int32_t InitGameFromSeed(int32_t seed);
