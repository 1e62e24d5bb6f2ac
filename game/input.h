// The device readings of the input step: the keyboard, the mouse, the pad
// and the clock as read once per frame, and the time gates every screen shares.
// The input step (app/input.cpp) refreshes them; rules only read them.
#pragma once
#include <cstdint>

#include "platform/platform.h"

extern const uint8_t (&Keys)[256];  // by scan code, 0x80 while held
extern const uint8_t (&Mouse)[20];  // x, y, wheel (int32 each), 8 button bytes
extern const PadReading& Pad;     // the pad in use this step; all zero when none
extern const int32_t& fTime;      // the game's clock at this step (below)
extern const int32_t& nTime;      // fTime of the previous step
extern const int32_t& lTime;      // fTime - nTime
// Time of the last accepted menu action, read-only: written by
// NoteMenuAction (which every screen's key step calls when it accepts an
// action), NoteMenuActionAfterWait and OpenMenuGate alone.
extern const int32_t& MenuDelay;

// No key held, no motion, no pad, the clock at 0, as at start-up.
void ResetInputReadings();

// The game's clock follows the platform's by at most this much a step: a
// stall (a stopped process, a swapping machine, a suspend the clock sees)
// or a clock that steps forward freezes the world for that time instead of
// running the fall, the walk, the day and the journal's timers over it. A
// clock that steps back stops the game's for that step alone. A quarter of
// a second: longer than any frame of a slow machine (software rendering at
// a few frames a second plays at full speed), short enough that a fall
// moves at most about 32 blocks in a step, so that it lands in the ground
// under it rather than below the world.
constexpr int32_t MaxGameStep = 250;

// The start of an input step: the clock read once (`fTime`, the game's
// clock, and `lTime` since the last step), the keyboard, the mouse and the pad read, a failed read
// retried once after taking the device again. The end: `nTime` = `fTime`.
void TakeInputReadings();
void EndInputReadings();
// The mouse's motion of this step forgotten (its buttons kept): the first
// step back in play must not turn the view by what moved elsewhere.
void DropMouseMotion();
// Every key, button and pad input held now is used up: the readings show it
// let go until it is (a press that chose something on one screen must not
// also act on the next: the jump after "Continue").
void ConsumeHeldInputs();

constexpr int32_t MenuGate = 175;
// A pad input held since before an action repeats it only after this long:
// a thumb on a d-pad, a shoulder or a stick presses for 150 to 300 ms.
constexpr int32_t PadFirstDelay = 400;

inline bool KeyHeld(int code) { return (Keys[code] & 0x80) != 0; }
// Whether an action last taken at `last` may act again now: `gate` ms
// after it; and, while a pad input pressed before it is still held, not
// before PadFirstDelay from that press (the keyboard's pace is the gate's).
bool RepeatDue(int32_t last, int32_t gate);
// The shared menu gate: a key action is accepted 175 ms after the last one.
inline bool MenuGateOpen() { return RepeatDue(MenuDelay, MenuGate); }
// An action was accepted at this step's reading: the gate closes for 175 ms.
// After a wait (a message box), from the next step's reading, which the
// wait advances by `MaxGameStep`.
void NoteMenuAction();
void NoteMenuActionAfterWait();
// The gate open now, as if the last action were a gate's time ago.
void OpenMenuGate();

// Readings set by hand, for a step run without the platform's input (the
// tests and benchmarks that drive one rule): the clock at `now`, `step`
// milliseconds after the previous step, and one key's reading.
void SetGameClock(int32_t now, int32_t step = 0);
void SetKeyReading(int key, uint8_t reading);
