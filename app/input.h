// The input step `SetupKeys`: every frame it reads the clock, the keyboard
// and the mouse (the prologue), then runs the handler of the current screen.
#pragma once
#include <cstdint>

// The input step: 0, or E_FAIL when a new world could not be started.
int32_t SetupKeys();

// 1 from a long operation (a save, a load, a new world) started by Return
// until an input step sees Return released: one press starts one long
// operation, never a second from the operation's own closing input step.
// Cleared by the input step; 0 at start-up.
extern const uint8_t& ReturnLatched;
// A Return that started a long operation stays latched until it is let go.
void LatchReturn();

// The input step as at start-up: Return not latched, no screen seen yet.
void ResetInputStep();
