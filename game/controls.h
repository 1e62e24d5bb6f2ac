// Whether an action is held in this input step, from the readings of
// game/input.h (keys, mouse, pad) and the bindings of core/bindings.h.
// Rules read actions, never keys; menus read the fixed menu inputs below
// (arrows, W/S, Return, Esc, and the pad's d-pad, left stick, A and B).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/bindings.h"

// What the controls screen shows for a key: the name the key carries on
// the player's layout (the platform's label), or the mouse button's name.
void KeyBindingLabel(uint16_t key, char* out, size_t size);

// --- This input step ---------------------------------------------------------

// The action is held: its key or mouse button, or its pad input (a button,
// a stick pushed past the dead zone towards that side, a trigger past half).
bool ActionHeld(int action);
// Only the action's key or mouse button: where its pad input means
// something else (A jumps in play but chooses in the item screens).
bool ActionKeyHeld(int action);
// The action's pad input alone (the pad throws a stack away only held).
bool ActionPadHeld(int action);
// Menu inputs, fixed: Up = W, Up arrow, d-pad up or left stick up, and so
// on; Choose = Return or A; Back = Esc or B.
bool MenuUpHeld();
// The item screens' cursor: the arrows, the d-pad and the left stick, which
// stay where they are, and the item actions (W A S D unless moved).
bool ItemUpHeld();
bool ItemDownHeld();
bool ItemLeftHeld();
bool ItemRightHeld();
bool MenuDownHeld();
bool MenuLeftHeld();
bool MenuRightHeld();
bool MenuChooseHeld();
bool MenuBackHeld();
// A pad button (platform's PadButton order) is held: the item screens' own
// fixed pad inputs (X gives one item, Back throws the stack away).
bool PadButtonHeld(int button);
// The first key or mouse button held now (BindNone if none), and the first
// pad button or half axis held now (PadNone if none): what the controls
// screen binds.
uint16_t FirstKeyHeld();
uint8_t FirstPadInputHeld();

// --- Sticks ------------------------------------------------------------------
// The dead zone (round: the stick's distance from the centre, not each axis)
// and the look speed are player options (core/options.h).

// The stick's tilt outside the dead zone, rescaled to 0..1 along the same
// direction (0 inside the dead zone).
void StickTilt(int16_t x, int16_t y, float& outX, float& outY);
// The view's turn this step from the right stick, in radians (yaw right,
// pitch up positive): tilt squared along its direction, at the look speed
// option, over `ms` milliseconds; the inverted mouse option applies.
void PadLookTurn(int32_t ms, float& yaw, float& pitch);
