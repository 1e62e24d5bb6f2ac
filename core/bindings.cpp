/*
 * Keeps the key and pad input bound to each action, starting from defaults, and turns bindings
 * into the names the options file uses and back. A single row table, QUARROW_ACTIONS, expands into
 * parallel arrays of ids, names, default keys and default pads. Static checks make the action
 * value a valid index into every one of them. The live bindings sit in one struct built from the
 * same defaults and are exposed through read-only references. BindKey and BindPad are the only
 * writers besides ResetBindings. Name lookups go in the order none, mouse or buttons, then the key
 * table or half axes, and all compare without regard to case.
 */
#include "core/bindings.h"

#include <strings.h>

namespace {

// Set-1 positions of the default keys.
enum : uint16_t {
    // The arrow and Delete values match the Up, Down and Delete entries of KeyNames below, so the
    // default bindings print with those names.
    K_ESCAPE = 1, K_1 = 2, K_Q = 16, K_W = 17, K_E = 18, K_R = 19, K_I = 23, K_RETURN = 28,
    K_A = 30, K_S = 31, K_D = 32, K_SPACE = 57, K_F3 = 61, K_F4 = 62, K_F5 = 63, K_F11 = 87,
    K_UP = 200, K_DOWN = 208, K_DELETE = 211,
};
// Mouse buttons share the key number space from BindMouse upward. MouseRight is BindMouse + 2, so
// KeyBindingName gives it MouseNames[2], "Mouse 3".
constexpr uint16_t MouseLeft = BindMouse + 0, MouseRight = BindMouse + 2;

// Pad buttons and axes in SDL's GameController order (platform/platform.h
// has the same order; game/controls.cpp checks it).
enum : uint8_t {
    B_A, B_B, B_X, B_Y, B_BACK, B_GUIDE, B_START, B_LEFTSTICK, B_RIGHTSTICK,
    B_LEFTSHOULDER, B_RIGHTSHOULDER, B_DPUP, B_DPDOWN, B_DPLEFT, B_DPRIGHT,
};
enum : uint8_t { AX_LEFTX, AX_LEFTY, AX_RIGHTX, AX_RIGHTY, AX_LEFTTRIGGER, AX_RIGHTTRIGGER };
// A button is stored one above its SDL index, and PadBindingName reads value v back as
// PadButtonNames[v - 1]; Button(B_Y) is 4, named "y". A half axis is stored at PadHalfAxis + 2 *
// axis + side. Plus(AX_LEFTY) is PadHalfAxis + 3, which is "+lefty", and Plus(AX_RIGHTTRIGGER) is
// PadHalfAxis + 11, which is "righttrigger".
constexpr uint8_t Button(uint8_t b) { return static_cast<uint8_t>(1 + b); }
constexpr uint8_t Minus(uint8_t axis) { return static_cast<uint8_t>(PadHalfAxis + 2 * axis); }
constexpr uint8_t Plus(uint8_t axis) { return static_cast<uint8_t>(PadHalfAxis + 2 * axis + 1); }

// One row per action, in the order of the Action enum: its name in the
// options file, its default key and its default pad input.
#define QUARROW_ACTIONS(X)                                                   \
    X(ACT_FORWARD, "forward", K_W, Minus(AX_LEFTY))                          \
    X(ACT_BACK, "back", K_S, Plus(AX_LEFTY))                                 \
    X(ACT_LEFT, "left", K_A, Minus(AX_LEFTX))                                \
    X(ACT_RIGHT, "right", K_D, Plus(AX_LEFTX))                               \
    X(ACT_RUN, "run", K_Q, Button(B_LEFTSTICK))                              \
    X(ACT_JUMP, "jump", K_SPACE, Button(B_A))                                \
    X(ACT_MINE, "mine", MouseLeft, Plus(AX_RIGHTTRIGGER))                    \
    X(ACT_PLACE, "place", MouseRight, Plus(AX_LEFTTRIGGER))                  \
    X(ACT_HOTBAR1, "hotbar1", K_1 + 0, PadNone)                              \
    X(ACT_HOTBAR2, "hotbar2", K_1 + 1, PadNone)                              \
    X(ACT_HOTBAR3, "hotbar3", K_1 + 2, PadNone)                              \
    X(ACT_HOTBAR4, "hotbar4", K_1 + 3, PadNone)                              \
    X(ACT_HOTBAR5, "hotbar5", K_1 + 4, PadNone)                              \
    X(ACT_HOTBAR6, "hotbar6", K_1 + 5, PadNone)                              \
    X(ACT_HOTBAR7, "hotbar7", K_1 + 6, PadNone)                              \
    X(ACT_HOTBAR8, "hotbar8", K_1 + 7, PadNone)                              \
    X(ACT_HOTBAR9, "hotbar9", K_1 + 8, PadNone)                              \
    X(ACT_HOTBAR_PREV, "hotbar_prev", BindNone, Button(B_LEFTSHOULDER))      \
    X(ACT_HOTBAR_NEXT, "hotbar_next", BindNone, Button(B_RIGHTSHOULDER))     \
    X(ACT_INVENTORY, "inventory", K_I, Button(B_Y))                          \
    X(ACT_RECIPES, "recipes", K_R, Button(B_X))                              \
    X(ACT_RECIPE_UP, "recipe_up", K_UP, Button(B_DPUP))                      \
    X(ACT_RECIPE_DOWN, "recipe_down", K_DOWN, Button(B_DPDOWN))              \
    X(ACT_CRAFT, "craft", K_RETURN, Button(B_DPRIGHT))                       \
    X(ACT_HUD, "hud", K_E, Button(B_BACK))                                   \
    X(ACT_DEBUG, "debug", K_F3, PadNone)                                     \
    X(ACT_SCREENSHOT, "screenshot", K_F4, PadNone)                           \
    X(ACT_DISTANCE, "distance", K_F5, PadNone)                               \
    X(ACT_FULLSCREEN, "fullscreen", K_F11, PadNone)                          \
    X(ACT_PAUSE, "pause", K_ESCAPE, Button(B_START))                         \
    X(ACT_ITEM_UP, "item_up", K_W, PadNone)                                  \
    X(ACT_ITEM_DOWN, "item_down", K_S, PadNone)                              \
    X(ACT_ITEM_LEFT, "item_left", K_A, PadNone)                              \
    X(ACT_ITEM_RIGHT, "item_right", K_D, PadNone)                            \
    X(ACT_ITEM_PICK, "item_pick", K_RETURN, Button(B_A))                     \
    X(ACT_ITEM_ONE, "item_one", K_SPACE, Button(B_X))                        \
    X(ACT_ITEM_THROW, "item_throw", K_DELETE, Button(B_BACK))

// Each of these picks one column of a QUARROW_ACTIONS row and adds a comma, so the table expands
// into an array initialiser.
#define QUARROW_ACTION_ID(id, name, key, pad) id,
#define QUARROW_ACTION_NAME(id, name, key, pad) name,
#define QUARROW_ACTION_KEY(id, name, key, pad) static_cast<uint16_t>(key),
#define QUARROW_ACTION_PAD(id, name, key, pad) static_cast<uint8_t>(pad),

// RowIds is only used by the two checks below.
constexpr int RowIds[] = {QUARROW_ACTIONS(QUARROW_ACTION_ID)};
constexpr const char* ActionNames[] = {QUARROW_ACTIONS(QUARROW_ACTION_NAME)};
constexpr uint16_t DefaultKeys[] = {QUARROW_ACTIONS(QUARROW_ACTION_KEY)};
constexpr uint8_t DefaultPads[] = {QUARROW_ACTIONS(QUARROW_ACTION_PAD)};
static_assert(sizeof RowIds / sizeof RowIds[0] == NumActions, "one row per action");

// Each row's id must equal its position. That is what lets ActionNames, DefaultKeys and
// DefaultPads be indexed directly by an Action value.
constexpr bool RowsInEnumOrder()
{
    for (int i = 0; i < NumActions; i++)
        if (RowIds[i] != i) return false;
    return true;
}
static_assert(RowsInEnumOrder(), "the rows follow the Action enum");

// SDL's scancode names (SDL_GetScancodeName) of every set-1 position the
// SDL platform reads. The non-US backslash (86) is left out: SDL gives it
// no name, so a binding to it could not be written to the options file.
// The key beside the right Windows key is "Menu" as SDL names it on X11;
// its name elsewhere, "Application", is read too (the first name of a
// position is the one written).
struct KeyName {
    uint8_t set1;
    const char* name;
};
// Lookups scan this table in order. A position missing from it is still accepted by ValidKey, but
// KeyBindingName gives it "".
constexpr KeyName KeyNames[] = {
    {1, "Escape"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"}, {9, "8"},
    {10, "9"}, {11, "0"}, {12, "-"}, {13, "="}, {14, "Backspace"}, {15, "Tab"}, {16, "Q"}, {17, "W"},
    {18, "E"}, {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"}, {26, "["},
    {27, "]"}, {28, "Return"}, {29, "Left Ctrl"}, {30, "A"}, {31, "S"}, {32, "D"}, {33, "F"},
    {34, "G"}, {35, "H"}, {36, "J"}, {37, "K"}, {38, "L"}, {39, ";"}, {40, "'"}, {41, "`"},
    {42, "Left Shift"}, {43, "\\"}, {44, "Z"}, {45, "X"}, {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"},
    {50, "M"}, {51, ","}, {52, "."}, {53, "/"}, {54, "Right Shift"}, {55, "Keypad *"},
    {56, "Left Alt"}, {57, "Space"}, {58, "CapsLock"}, {59, "F1"}, {60, "F2"}, {61, "F3"},
    {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"}, {66, "F8"}, {67, "F9"}, {68, "F10"},
    {69, "Numlock"}, {70, "ScrollLock"}, {71, "Keypad 7"}, {72, "Keypad 8"}, {73, "Keypad 9"},
    {74, "Keypad -"}, {75, "Keypad 4"}, {76, "Keypad 5"}, {77, "Keypad 6"}, {78, "Keypad +"},
    {79, "Keypad 1"}, {80, "Keypad 2"}, {81, "Keypad 3"}, {82, "Keypad 0"}, {83, "Keypad ."},
    {87, "F11"}, {88, "F12"}, {156, "Keypad Enter"}, {157, "Right Ctrl"}, {181, "Keypad /"},
    {183, "PrintScreen"}, {184, "Right Alt"}, {197, "Pause"}, {199, "Home"}, {200, "Up"},
    {201, "PageUp"}, {203, "Left"}, {205, "Right"}, {207, "End"}, {208, "Down"}, {209, "PageDown"},
    {210, "Insert"}, {211, "Delete"}, {219, "Left GUI"}, {220, "Right GUI"}, {221, "Menu"},
    {221, "Application"},
};
constexpr const char* MouseNames[NumMouseBindings] = {"Mouse 1", "Mouse 2", "Mouse 3", "Mouse 4", "Mouse 5"};

// SDL's controller names: buttons by index, then the half axes by
// 2 * axis + side. A trigger only goes one way: its pressed half carries
// the axis's own name, its other half none.
constexpr const char* PadButtonNames[NumPadButtonBindings] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};
// The index is pad - PadHalfAxis. The null entries make ValidPad reject the unused trigger halves;
// Minus(AX_LEFTTRIGGER), at index 8, is one of them.
constexpr const char* PadHalfNames[2 * NumPadAxisBindings] = {
    "-leftx", "+leftx", "-lefty", "+lefty", "-rightx", "+rightx", "-righty", "+righty",
    nullptr, "lefttrigger", nullptr, "righttrigger",
};

bool ValidAction(int action) { return action >= 0 && action < NumActions; }
// Any value below the mouse range counts as a key, even one with no name in KeyNames.
bool ValidKey(uint16_t key) { return key < BindMouse + NumMouseBindings; }
bool ValidPad(uint8_t pad)
{
    // Values up to NumPadButtonBindings are taken as buttons, one to one with PadButtonNames after
    // the offset of one.
    if (pad <= NumPadButtonBindings) return true;
    const int half = pad - PadHalfAxis;
    return half >= 0 && half < 2 * NumPadAxisBindings && PadHalfNames[half] != nullptr;
}

}  // namespace

namespace {
// The struct's member initialisers come from the same table as DefaultKeys and DefaultPads, so a
// default-constructed BoundInputs is exactly the default bindings.
struct BoundInputs {
    uint16_t KeyBindings[NumActions] = {QUARROW_ACTIONS(QUARROW_ACTION_KEY)};
    uint8_t PadBindings[NumActions] = {QUARROW_ACTIONS(QUARROW_ACTION_PAD)};
};
BoundInputs bound;
} // namespace
// Other code reads the bindings through these const references and may change them only through
// BindKey, BindPad and ResetBindings.
const uint16_t (&KeyBindings)[NumActions] = bound.KeyBindings;
const uint8_t (&PadBindings)[NumActions] = bound.PadBindings;

// An out-of-range action gives "" rather than indexing past the table.
const char* ActionName(int action) { return ValidAction(action) ? ActionNames[action] : ""; }

// Matching ignores case, so "Forward" finds ACT_FORWARD. On failure `action` keeps its old value.
bool ActionFromName(const char* name, int& action)
{
    if (name == nullptr) return false;
    for (int i = 0; i < NumActions; i++)
        if (strcasecmp(name, ActionNames[i]) == 0) {
            action = i;
            return true;
        }
    return false;
}

void ResetBindings()
{
    // Assigning a fresh BoundInputs restores both the key and the pad bindings in one step.
    bound = BoundInputs{};
}

uint16_t DefaultKeyBinding(int action) { return ValidAction(action) ? DefaultKeys[action] : BindNone; }
uint8_t DefaultPadBinding(int action) { return ValidAction(action) ? DefaultPads[action] : PadNone; }

// Play and the item screens never read each other's actions, so one key
// may serve both (W walks, and moves the item cursor up).
static bool SameScreens(int a, int b) { return (a >= FirstItemAction) == (b >= FirstItemAction); }

// An invalid action or key is ignored without a report. Binding BindNone only clears this action.
// Any other key first takes that key away from every other action in the same screen group,
// leaving them with BindNone. Actions in the other group keep it, which is how W can move both the
// player and the item cursor.
void BindKey(int action, uint16_t key)
{
    if (!ValidAction(action) || !ValidKey(key)) return;
    if (key != BindNone)
        for (int other = 0; other < NumActions; other++)
            if (bound.KeyBindings[other] == key && SameScreens(action, other)) bound.KeyBindings[other] = BindNone;
    bound.KeyBindings[action] = key;
}

// Works like BindKey. A pad input already held by another action in the same screen group is taken
// from it and left as PadNone.
void BindPad(int action, uint8_t pad)
{
    if (!ValidAction(action) || !ValidPad(pad)) return;
    if (pad != PadNone)
        for (int other = 0; other < NumActions; other++)
            if (bound.PadBindings[other] == pad && SameScreens(action, other)) bound.PadBindings[other] = PadNone;
    bound.PadBindings[action] = pad;
}

// The first matching table entry wins, so position 221 is written as "Menu".
const char* KeyBindingName(uint16_t key)
{
    if (key == BindNone) return "none";
    if (key >= BindMouse && key < BindMouse + NumMouseBindings) return MouseNames[key - BindMouse];
    for (const KeyName& k : KeyNames)
        if (k.set1 == key) return k.name;
    return "";
}

// "none" and the mouse names are tried before the key table. Both "Menu" and "Application" give
// 221. On failure `key` is left unchanged.
bool KeyBindingFromName(const char* name, uint16_t& key)
{
    if (name == nullptr) return false;
    if (strcasecmp(name, "none") == 0) {
        key = BindNone;
        return true;
    }
    for (int i = 0; i < NumMouseBindings; i++)
        if (strcasecmp(name, MouseNames[i]) == 0) {
            key = static_cast<uint16_t>(BindMouse + i);
            return true;
        }
    for (const KeyName& k : KeyNames)
        if (strcasecmp(name, k.name) == 0) {
            key = k.set1;
            return true;
        }
    return false;
}

// An unnamed half, such as the negative side of a trigger, gives "".
const char* PadBindingName(uint8_t pad)
{
    if (pad == PadNone) return "none";
    if (pad <= NumPadButtonBindings) return PadButtonNames[pad - 1];
    const int half = pad - PadHalfAxis;
    if (half >= 0 && half < 2 * NumPadAxisBindings && PadHalfNames[half] != nullptr) return PadHalfNames[half];
    return "";
}

// A button name gives 1 + its index, the same value Button() produces. A half-axis name gives
// PadHalfAxis + its index in PadHalfNames. Null entries are skipped, so they can never match.
bool PadBindingFromName(const char* name, uint8_t& pad)
{
    if (name == nullptr) return false;
    if (strcasecmp(name, "none") == 0) {
        pad = PadNone;
        return true;
    }
    for (int i = 0; i < NumPadButtonBindings; i++)
        if (strcasecmp(name, PadButtonNames[i]) == 0) {
            pad = static_cast<uint8_t>(1 + i);
            return true;
        }
    for (int i = 0; i < 2 * NumPadAxisBindings; i++)
        if (PadHalfNames[i] != nullptr && strcasecmp(name, PadHalfNames[i]) == 0) {
            pad = static_cast<uint8_t>(PadHalfAxis + i);
            return true;
        }
    return false;
}
