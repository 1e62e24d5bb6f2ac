// The new-game sequence: device states for play, the block geometry and the
// grid on the first game, the generator under the progress screen, and the
// player placed above the spawn column.
#pragma once
#include <cstdint>

// InitGame's result when the window was closed during generation: the world
// is unfinished, must not be played, and the program is ending.
constexpr int32_t NEW_GAME_ABANDONED = 1;

// 0 when the new world is ready to play; NEW_GAME_ABANDONED; E_FAIL when the
// block geometry or the grid could not be made or a redraw failed.
int32_t InitGame();
