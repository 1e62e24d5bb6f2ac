/*
 * Turns this step's readings into held tests for the rebindable actions, through each action's key
 * or mouse binding and its pad binding, and for the fixed menu and item-cursor inputs. A pad
 * binding is a 1-based button number, or from PadHalfAxis on a half axis, two per axis with the
 * negative side first. Stick halves use the tilt StickTilt rescales outside the dead zone;
 * triggers use half their travel. The controls screen captures bindings with FirstKeyHeld and
 * FirstPadInputHeld and shows them with KeyBindingLabel, and PadLookTurn turns the right stick
 * into a view turn.
 */
#include "game/controls.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/options.h"
#include "game/input.h"
#include "platform/platform.h"

static_assert(NumPadButtons == NumPadButtonBindings, "one pad binding per SDL controller button");
static_assert(NumPadAxes == NumPadAxisBindings, "two pad bindings per SDL controller axis");
static_assert(PAD_DPRIGHT == 14 && PAD_RIGHTTRIGGER == 5, "core/bindings.cpp names SDL's order");

namespace {

// The mouse bytes of "Mouse 1" .. "Mouse 5": left, middle, right, X1, X2.
constexpr int MouseByte[NumMouseBindings] = {12, 14, 13, 15, 16};

// A stick half counts when its side's share of the tilt reaches this: eight
// directions, each diagonal holding both of its halves.
constexpr float HalfShare = 0.38f;
// A trigger is pressed past half of its travel.
constexpr int16_t TriggerHalf = 16384;

bool KeyBindingHeld(uint16_t key)
{
    if (key == BindNone) return false;
    if (key < BindMouse) return KeyHeld(key);
    // Mouse bindings index MouseByte, so BindMouse + 2 ("Mouse 3", right) reads Mouse[13];
    // anything past the mouse range is never held.
    if (key < BindMouse + NumMouseBindings) return Mouse[MouseByte[key - BindMouse]] != 0;
    return false;
}

// The half of a stick (axis 0..3) or trigger (4, 5) on `side` (0 the
// negative, 1 the positive) is held.
bool HalfAxisHeld(int axis, int side)
{
    // A trigger has only a positive half: its negative-side binding never holds.
    if (axis >= PAD_LEFTTRIGGER) return side == 1 && Pad.axes[axis] >= TriggerHalf;
    const int stick = axis - axis % 2;  // PAD_LEFTX or PAD_RIGHTX
    float x = 0.0f, y = 0.0f;
    StickTilt(Pad.axes[stick], Pad.axes[stick + 1], x, y);
    const float tilt = std::sqrt(x * x + y * y);
    // Without this, a centred stick would pass the share test as 0 >= 0 and hold every half.
    if (tilt <= 0.0f) return false;
    const float along = axis == stick ? x : y;
    // Since sin 22.5° is about 0.383, a half turns on just under 22.5° off its axis, giving eight
    // sectors.
    return (side == 1 ? along : -along) >= HalfShare * tilt;
}

bool PadBindingHeld(uint8_t pad)
{
    if (Pad.connected == 0 || pad == PadNone) return false;
    if (pad <= NumPadButtons) return Pad.buttons[pad - 1] != 0;
    const int half = pad - PadHalfAxis;
    // Values between the last button and PadHalfAxis give a negative half and read as not held.
    if (half < 0 || half >= 2 * NumPadAxes) return false;
    return HalfAxisHeld(half / 2, half % 2);
}

bool PadHalfHeld(int axis, int side) { return PadBindingHeld(static_cast<uint8_t>(PadHalfAxis + 2 * axis + side)); }

}  // namespace

bool PadButtonHeld(int button)
{
    return button >= 0 && button < NumPadButtons && PadBindingHeld(static_cast<uint8_t>(1 + button));
}

bool ActionHeld(int action)
{
    if (action < 0 || action >= NumActions) return false;
    return KeyBindingHeld(KeyBindings[action]) || PadBindingHeld(PadBindings[action]);
}

bool ActionKeyHeld(int action)
{
    return action >= 0 && action < NumActions && KeyBindingHeld(KeyBindings[action]);
}

bool ActionPadHeld(int action) { return action >= 0 && action < NumActions && PadBindingHeld(PadBindings[action]); }

// Unlike the menu inputs, W/A/S/D reach the item cursor only through the item actions, so
// rebinding those actions moves them.
bool ItemUpHeld()
{
    return KeyHeld(KEY_UP) || PadButtonHeld(PAD_DPUP) || PadHalfHeld(PAD_LEFTY, 0) || ActionHeld(ACT_ITEM_UP);
}

bool ItemDownHeld()
{
    return KeyHeld(KEY_DOWN) || PadButtonHeld(PAD_DPDOWN) || PadHalfHeld(PAD_LEFTY, 1) || ActionHeld(ACT_ITEM_DOWN);
}

bool ItemLeftHeld()
{
    return KeyHeld(KEY_LEFT) || PadButtonHeld(PAD_DPLEFT) || PadHalfHeld(PAD_LEFTX, 0) || ActionHeld(ACT_ITEM_LEFT);
}

bool ItemRightHeld()
{
    return KeyHeld(KEY_RIGHT) || PadButtonHeld(PAD_DPRIGHT) || PadHalfHeld(PAD_LEFTX, 1) ||
           ActionHeld(ACT_ITEM_RIGHT);
}

bool MenuUpHeld()
{
    return KeyHeld(KEY_W) || KeyHeld(KEY_UP) || PadButtonHeld(PAD_DPUP) || PadHalfHeld(PAD_LEFTY, 0);
}

bool MenuDownHeld()
{
    return KeyHeld(KEY_S) || KeyHeld(KEY_DOWN) || PadButtonHeld(PAD_DPDOWN) || PadHalfHeld(PAD_LEFTY, 1);
}

bool MenuLeftHeld()
{
    return KeyHeld(KEY_A) || KeyHeld(KEY_LEFT) || PadButtonHeld(PAD_DPLEFT) || PadHalfHeld(PAD_LEFTX, 0);
}

bool MenuRightHeld()
{
    return KeyHeld(KEY_D) || KeyHeld(KEY_RIGHT) || PadButtonHeld(PAD_DPRIGHT) || PadHalfHeld(PAD_LEFTX, 1);
}

bool MenuChooseHeld() { return KeyHeld(KEY_RETURN) || PadButtonHeld(PAD_A); }
bool MenuBackHeld() { return KeyHeld(KEY_ESCAPE) || PadButtonHeld(PAD_B); }

uint16_t FirstKeyHeld()
{
    // A key without a name could not be written to the options file.
    for (uint16_t key = 1; key < BindMouse; key++)
        if (KeyHeld(key) && KeyBindingName(key)[0] != '\0') return key;
    for (int i = 0; i < NumMouseBindings; i++)
        if (Mouse[MouseByte[i]] != 0) return static_cast<uint16_t>(BindMouse + i);
    return BindNone;
}

uint8_t FirstPadInputHeld()
{
    if (Pad.connected == 0) return PadNone;
    for (int b = 0; b < NumPadButtons; b++)
        if (Pad.buttons[b] != 0) return static_cast<uint8_t>(1 + b);
    // Halves are tried only after every button, and only those with a name, since an unnamed one
    // could not be saved.
    for (int half = 0; half < 2 * NumPadAxes; half++) {
        const uint8_t pad = static_cast<uint8_t>(PadHalfAxis + half);
        if (PadBindingName(pad)[0] != '\0' && PadBindingHeld(pad)) return pad;
    }
    return PadNone;
}

void KeyBindingLabel(uint16_t key, char* out, size_t size)
{
    if (out == nullptr || size == 0) return;
    // Cleared first so the fallback below runs when InputKeyLabel writes nothing or the key is a
    // mouse button; with no name either, key 300 shows "#300".
    out[0] = '\0';
    if (key == BindNone) return;
    if (key < BindMouse) InputKeyLabel(key, out, size);
    if (out[0] == '\0') {
        const char* name = KeyBindingName(key);
        if (name[0] != '\0') snprintf(out, size, "%s", name);
        else snprintf(out, size, "#%u", static_cast<unsigned>(key));
    }
}

void StickTilt(int16_t x, int16_t y, float& outX, float& outY)
{
    outX = outY = 0.0f;
    const float fx = static_cast<float>(x) / 32767.0f, fy = static_cast<float>(y) / 32767.0f;
    const float distance = std::sqrt(fx * fx + fy * fy);
    const float dead = static_cast<float>(PadDeadZone) / 100.0f;
    // A dead zone of 100 or more leaves the stick at rest and keeps the division below from
    // reaching zero.
    if (distance <= dead || dead >= 1.0f) return;
    // -32768 and the corners of a square gate reach past the circle.
    const float reach = distance > 1.0f ? 1.0f : distance;
    // Maps the distance from dead..1 onto 0..1: with a 20 dead zone, a push of 0.6 gives (0.6 -
    // 0.2) / 0.8 = 0.5, and a corner at 1.2 is held to 1.
    const float scale = (reach - dead) / (1.0f - dead) / distance;
    outX = fx * scale;
    outY = fy * scale;
}

void PadLookTurn(int32_t ms, float& yaw, float& pitch)
{
    yaw = pitch = 0.0f;
    if (Pad.connected == 0 || ms <= 0) return;
    float x = 0.0f, y = 0.0f;
    StickTilt(Pad.axes[PAD_RIGHTX], Pad.axes[PAD_RIGHTY], x, y);
    const float tilt = std::sqrt(x * x + y * y);
    if (tilt <= 0.0f) return;
    // A LookStep outside the speed table falls back to the default speed.
    const int step = LookStep < NumLookSteps ? LookStep : DefaultLookStep;
    // The speed is in degrees per second: at 180 and 16 ms this is π × 0.016, about 0.050 rad, so
    // a half tilt straight right yaws 0.25 × 0.050, about 0.013.
    const float radians = static_cast<float>(LookSpeeds[step]) * 3.14159265f / 180.0f *
                          static_cast<float>(ms) / 1000.0f;
    // Squared: a small push aims finely, a full one turns fast.
    yaw = x * tilt * radians;
    pitch = -y * tilt * radians;  // the stick's down is positive
    // The inverted mouse option flips the pad's pitch as well.
    if (InvertMouse == 1) pitch = -pitch;
}
