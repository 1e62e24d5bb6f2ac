// How the game answers its window on the desktop: losing the focus in play
// pauses the game as Esc does; the pointer is held by the window only while
// the mouse steers the player; a window nobody can see is not drawn.
#pragma once
#include <cstdint>

// Whether the pointer is captured (hidden, relative motion) in a screen.
bool PointerCaptured(uint8_t state);

// The rule for one taken window message, and for a window that has been
// minimised or hidden: play pauses.
void TakeWindowMessage(int message);

// One pass of the loop while the window is minimised or hidden: waits for a
// message (at most a quarter of a second) instead of drawing. Returns the
// message taken.
int WaitWhileHidden();
