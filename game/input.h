// The device readings of the input step: the keyboard, the mouse, the pad
// and the clock as read once per frame, and the time gates every screen shares.
// The input step (app/input.cpp) refreshes them; rules only read them.
#pragma once
#include <cstdint>

#include "platform/platform.h"

extern uint8_t Keys[256];  // by scan code, 0x80 while held
extern uint8_t Mouse[20];  // x, y, wheel (int32 each), 8 button bytes
extern PadReading Pad;     // the pad in use this step; all zero when none
extern int32_t fTime;      // clock reading of this step
extern int32_t nTime;      // fTime of the previous step
extern int32_t lTime;      // fTime - nTime
// Time of the last accepted menu action: written by NoteMenuAction alone,
// which every screen's key step calls when it accepts an action.
extern int32_t MenuDelay;

// No key held, no motion, no pad, the clock at 0, as at start-up.
void ResetInputReadings();

// The start of an input step: the clock read once (`fTime`, and `lTime`
// since the last step), the keyboard, the mouse and the pad read, a failed read
// retried once after taking the device again. The end: `nTime` = `fTime`.
void TakeInputReadings();
void EndInputReadings();
// The mouse's motion of this step forgotten (its buttons kept): the first
// step back in play must not turn the view by what moved elsewhere.
void DropMouseMotion();

constexpr int32_t MenuGate = 175;

inline bool KeyHeld(int code) { return (Keys[code] & 0x80) != 0; }
// The shared menu gate: a key action is accepted 175 ms after the last one.
inline bool MenuGateOpen() { return fTime >= MenuDelay + MenuGate; }
// An action was accepted at this step's reading (or at `now`, for one that
// ended after a wait such as a message box): the gate closes for 175 ms.
void NoteMenuAction();
void NoteMenuActionAt(int32_t now);
