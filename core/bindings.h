// The game's controls as named actions, and what each is bound to: a key
// or mouse button, and a pad button, stick half or trigger. Kept for the
// run; the options file (save/optionsfile) and the controls screen change
// them through the functions here. Whether an action is held in this input
// step is game/controls.h.
#pragma once
#include <cstdint>

enum Action : uint8_t {
    ACT_FORWARD, ACT_BACK, ACT_LEFT, ACT_RIGHT, ACT_RUN, ACT_JUMP,
    ACT_MINE, ACT_PLACE,
    ACT_HOTBAR1, ACT_HOTBAR2, ACT_HOTBAR3, ACT_HOTBAR4, ACT_HOTBAR5,
    ACT_HOTBAR6, ACT_HOTBAR7, ACT_HOTBAR8, ACT_HOTBAR9,
    ACT_HOTBAR_PREV, ACT_HOTBAR_NEXT, // the pad's shoulders; no key by default
    ACT_INVENTORY, ACT_RECIPES, ACT_RECIPE_UP, ACT_RECIPE_DOWN, ACT_CRAFT,
    ACT_HUD, ACT_DEBUG, ACT_SCREENSHOT, ACT_DISTANCE, ACT_FULLSCREEN, ACT_PAUSE,
    // The inventory and chest screens' own: moving the walk keys or jump
    // does not change them.
    ACT_ITEM_UP, ACT_ITEM_DOWN, ACT_ITEM_LEFT, ACT_ITEM_RIGHT, ACT_ITEM_PICK, ACT_ITEM_ONE, ACT_ITEM_THROW,
    NumActions
};
constexpr int FirstItemAction = ACT_ITEM_UP;

// A key binding: 0 none, 1..255 a PC set-1 scan code (a position on the
// keyboard, not a letter), BindMouse + 0..4 the mouse buttons "Mouse 1" ..
// "Mouse 5" (left, middle, right, X1, X2).
constexpr uint16_t BindNone = 0;
constexpr uint16_t BindMouse = 256;
constexpr int NumMouseBindings = 5;
// A pad binding: 0 none, 1 + b the pad's button b (SDL's GameController
// order: a, b, x, y, back, guide, start, leftstick, rightstick,
// leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright), PadHalfAxis +
// 2 * axis + (0 the negative half, 1 the positive) half a stick or a trigger
// (axes leftx, lefty, rightx, righty, lefttrigger, righttrigger; "-lefty" is
// the left stick pushed up, "righttrigger" the right trigger pressed).
constexpr uint8_t PadNone = 0;
constexpr int NumPadButtonBindings = 15;
constexpr int NumPadAxisBindings = 6;
constexpr uint8_t PadHalfAxis = 32;

// Written by the functions below alone (defaults at start-up, the options
// file, the controls screen).
extern const uint16_t (&KeyBindings)[NumActions];
extern const uint8_t (&PadBindings)[NumActions];

// The name of an action in the options file ("forward", "hotbar1", ...), and
// the action of a name (false when unknown).
const char* ActionName(int action);
bool ActionFromName(const char* name, int& action);
// Every binding back to the defaults: today's keys by position, and the pad
// layout of the README.
void ResetBindings();
uint16_t DefaultKeyBinding(int action);
uint8_t DefaultPadBinding(int action);
// Binds a key (or mouse button) to an action; an action of the same screens
// (play, or the item screens) that had it loses it and is left unbound.
// BindNone unbinds. The same for pad inputs.
void BindKey(int action, uint16_t key);
void BindPad(int action, uint8_t pad);

// Names as the options file writes them: SDL's scancode names ("W", "Left
// Shift", "Keypad 8", "Mouse 1", "none") and SDL's controller names ("a",
// "dpup", "-lefty", "righttrigger", "none"). FromName is false for a name
// it does not know.
const char* KeyBindingName(uint16_t key);
bool KeyBindingFromName(const char* name, uint16_t& key);
const char* PadBindingName(uint8_t pad);
bool PadBindingFromName(const char* name, uint8_t& pad);
