// The input step `SetupKeys`: every frame it reads the clock, the keyboard
// and the mouse (the prologue), then runs the handler of the current screen.
#pragma once
#include <cstdint>

// The input step: 0, or E_FAIL when a new world could not be started.
int32_t SetupKeys();

// The input step as at start-up: Return not latched (app/menukit), no screen seen yet.
void ResetInputStep();
