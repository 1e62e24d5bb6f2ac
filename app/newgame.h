// The new-game sequence: device states for play, the block geometry and the
// grid on the first game, the generator under the progress screen, and the
// player placed above the spawn column.
#pragma once
#include <cstdint>

// 0 on success and when the window was closed during generation; E_FAIL
// when the block geometry or the grid could not be made or a redraw failed.
int32_t InitGame();
