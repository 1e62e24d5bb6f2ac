// The controls screen (Options -> Controls): every action with its key and
// its pad binding, rebound by choosing the row and pressing the new input,
// then "Reset to defaults" and "Back". A drawing branch of the draw step and
// an input branch of the input step, as the menus have.
#pragma once
#include <cstdint>

#include "core/bindings.h"

// Entries of the list: the actions in their order, then these two.
constexpr int ControlsReset = NumActions;      // "Reset to defaults"
constexpr int ControlsBack = NumActions + 1;   // "Back"
constexpr int NumControlsEntries = NumActions + 2;
// Rows the board shows at once; the list scrolls under them.
constexpr int ControlsRowsShown = 14;

// Written by the screen's key step alone (and OpenControlsMenu); kept for
// the run, ResetControlsMenu puts them back as at start-up.
extern const uint8_t& ControlsRow;      // highlighted entry, 0 .. NumControlsEntries - 1
extern const uint8_t& ControlsScroll;   // first entry shown; the highlighted one is always among the shown
extern const uint8_t& ControlsWaiting;  // 1 while the highlighted action waits for its new key or pad input
extern const uint8_t& ControlsHoldOff;  // 1 until every key, button and stick is let go: the press that
                                 // opened the screen, started a wait or was bound is not taken again
extern const uint8_t& ControlsAsking;   // 1 while "Reset to defaults" asks to be chosen again
// B held this long while an action waits cancels the wait (B let go
// sooner is bound): a pad alone has no Esc.
constexpr int32_t CancelHoldMs = 1000;

// The screen as it opens from the options screen: the first action
// highlighted, nothing waiting, the opening press not taken as a choice.
void OpenControlsMenu();
// As at start-up.
void ResetControlsMenu();

void DrawControlsMenu();
// Input handler of STATE_CONTROLS; always 0.
int32_t KeysControlsMenu();
