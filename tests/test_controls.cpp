// Controls as actions: which inputs hold which actions (keys by position,
// mouse buttons, the pad's buttons, sticks and triggers), the fixed menu
// inputs, the sticks' dead zone and look, the names the options file uses
// and the file's binding lines, and a whole session played with the pad
// alone through the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/menus.h"
#include "core/bindings.h"
#include "core/blocks.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/movement.h"
#include "platform/platform.h"
#include "save/optionsfile.h"
#include "tests/harness.h"
#include "tests/save_fixture.h"
#include "tests/worldgen_fixture.h"

namespace {

// The actions held after one input step, in enum order: those of play, or
// with `items` those of the item screens.
std::vector<int> HeldActions(bool items = false)
{
    std::vector<int> held;
    for (int a = items ? FirstItemAction : 0; a < (items ? NumActions : FirstItemAction); a++)
        if (ActionHeld(a)) held.push_back(a);
    return held;
}

std::string Names(const std::vector<int>& actions)
{
    std::string s;
    for (int a : actions) s += std::string(s.empty() ? "" : " ") + ActionName(a);
    return s.empty() ? "(none)" : s;
}

class Controls : public GameTest {
protected:
    // One input step's readings of what the headless devices hold now.
    static void Read() { TakeInputReadings(); }

    // Bindings changed from the defaults, inputs held, and the actions (of
    // play, or with `items` of the item screens) held after one step.
    struct HeldCase {
        const char* name;
        std::function<void()> bind;   // changes to the default bindings
        std::function<void()> input;  // what the devices hold
        std::vector<int> held;
    };
    static void ExpectHeld(const std::vector<HeldCase>& cases, bool items)
    {
        for (const HeldCase& c : cases) {
            SCOPED_TRACE(c.name);
            headless::Reset();
            ResetBindings();
            c.bind();
            c.input();
            Read();
            EXPECT_EQ(Names(HeldActions(items)), Names(c.held));
        }
    }
};

// --- Inputs to actions -------------------------------------------------------

TEST_F(Controls, EachInputHoldsItsActions)
{
    ExpectHeld({
        {"nothing", [] {}, [] {}, {}},
        {"W by position", [] {}, [] { headless::HoldKey(KEY_W); }, {ACT_FORWARD}},
        {"W S A D Q Space together", [] {},
         [] {
             for (int k : {KEY_W, KEY_S, KEY_A, KEY_D, KEY_Q, KEY_SPACE}) headless::HoldKey(k);
         },
         {ACT_FORWARD, ACT_BACK, ACT_LEFT, ACT_RIGHT, ACT_RUN, ACT_JUMP}},
        {"left button mines", [] {}, [] { headless::HoldButton(0); }, {ACT_MINE}},
        {"right button places", [] {}, [] { headless::HoldButton(1); }, {ACT_PLACE}},
        {"the middle button is free", [] {}, [] { headless::HoldButton(2); }, {}},
        {"digits", [] {}, [] { headless::HoldKey(KEY_1); headless::HoldKey(KEY_9); }, {ACT_HOTBAR1, ACT_HOTBAR9}},
        {"Return crafts, Up and Down choose", [] {},
         [] {
             for (int k : {KEY_RETURN, KEY_UP, KEY_DOWN}) headless::HoldKey(k);
         },
         {ACT_RECIPE_UP, ACT_RECIPE_DOWN, ACT_CRAFT}},
        {"I R E F3 F4 F5 F11 Esc", [] {},
         [] {
             for (int k : {KEY_I, KEY_R, KEY_E, KEY_F3, KEY_F4, KEY_F5, KEY_F11, KEY_ESCAPE}) headless::HoldKey(k);
         },
         {ACT_INVENTORY, ACT_RECIPES, ACT_HUD, ACT_DEBUG, ACT_SCREENSHOT, ACT_DISTANCE, ACT_FULLSCREEN, ACT_PAUSE}},
        {"Delete and the arrows left and right are no action", [] {},
         [] {
             for (int k : {KEY_DELETE, KEY_LEFT, KEY_RIGHT}) headless::HoldKey(k);
         },
         {}},
        {"a rebound key walks", [] { BindKey(ACT_FORWARD, KEY_T); }, [] { headless::HoldKey(KEY_T); }, {ACT_FORWARD}},
        {"the old key no longer does", [] { BindKey(ACT_FORWARD, KEY_T); }, [] { headless::HoldKey(KEY_W); }, {}},
        {"an unbound key", [] { BindKey(ACT_JUMP, BindNone); }, [] { headless::HoldKey(KEY_SPACE); }, {}},
        {"a key moved from another action", [] { BindKey(ACT_JUMP, KEY_W); },
         [] { headless::HoldKey(KEY_W); headless::HoldKey(KEY_SPACE); }, {ACT_JUMP}},
        {"a mouse button bound to an action", [] { BindKey(ACT_JUMP, BindMouse + 1); },
         [] { headless::HoldButton(2); }, {ACT_JUMP}},
        {"pad A jumps", [] {}, [] { headless::PlugPad(); headless::HoldPadButton(PAD_A); }, {ACT_JUMP}},
        {"pad buttons", [] {},
         [] {
             headless::PlugPad();
             for (int b : {PAD_Y, PAD_X, PAD_START, PAD_BACK, PAD_LEFTSTICK}) headless::HoldPadButton(b);
         },
         {ACT_RUN, ACT_INVENTORY, ACT_RECIPES, ACT_HUD, ACT_PAUSE}},
        {"shoulders and d-pad", [] {},
         [] {
             headless::PlugPad();
             for (int b : {PAD_LEFTSHOULDER, PAD_RIGHTSHOULDER, PAD_DPUP, PAD_DPDOWN, PAD_DPRIGHT})
                 headless::HoldPadButton(b);
         },
         {ACT_HOTBAR_PREV, ACT_HOTBAR_NEXT, ACT_RECIPE_UP, ACT_RECIPE_DOWN, ACT_CRAFT}},
        {"B, guide, d-pad left and the right stick's click are no action", [] {},
         [] {
             headless::PlugPad();
             for (int b : {PAD_B, PAD_GUIDE, PAD_DPLEFT, PAD_RIGHTSTICK}) headless::HoldPadButton(b);
         },
         {}},
        {"a rebound pad button", [] { BindPad(ACT_JUMP, 1 + PAD_B); },
         [] {
             headless::PlugPad();
             headless::HoldPadButton(PAD_A);
             headless::HoldPadButton(PAD_B);
         },
         {ACT_JUMP}},
        {"a pad that was pulled out holds nothing", [] {},
         [] {
             headless::PlugPad();
             headless::HoldPadButton(PAD_A);
             headless::PlugPad(false);
             headless::HoldPadButton(PAD_A);
         },
         {}},
    }, false);
}

// The item screens' actions are their own: today's keys and pad inputs by
// default, and moving the walk keys or jump leaves them be.
TEST_F(Controls, TheItemScreensActionsAreTheirOwn)
{
    ExpectHeld({
        {"W A S D", [] {},
         [] {
             for (int k : {KEY_W, KEY_A, KEY_S, KEY_D}) headless::HoldKey(k);
         },
         {ACT_ITEM_UP, ACT_ITEM_DOWN, ACT_ITEM_LEFT, ACT_ITEM_RIGHT}},
        {"Enter, Space, Delete", [] {},
         [] {
             for (int k : {KEY_RETURN, KEY_SPACE, KEY_DELETE}) headless::HoldKey(k);
         },
         {ACT_ITEM_PICK, ACT_ITEM_ONE, ACT_ITEM_THROW}},
        {"pad A, X, Back", [] {},
         [] {
             headless::PlugPad();
             for (int b : {PAD_A, PAD_X, PAD_BACK}) headless::HoldPadButton(b);
         },
         {ACT_ITEM_PICK, ACT_ITEM_ONE, ACT_ITEM_THROW}},
        {"jump moved to Enter: Enter still only picks", [] { BindKey(ACT_JUMP, KEY_RETURN); },
         [] { headless::HoldKey(KEY_RETURN); }, {ACT_ITEM_PICK}},
        {"forward and back swapped: S still moves down", [] {
             BindKey(ACT_FORWARD, KEY_S);
             BindKey(ACT_BACK, KEY_W);
         },
         [] { headless::HoldKey(KEY_S); }, {ACT_ITEM_DOWN}},
        {"an item key moved takes it from the item screens alone", [] { BindKey(ACT_ITEM_ONE, KEY_W); },
         [] { headless::HoldKey(KEY_W); }, {ACT_ITEM_ONE}},
    }, true);
    ResetBindings();
    BindKey(ACT_ITEM_ONE, KEY_W);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W) << "play keeps W";
    EXPECT_EQ(KeyBindings[ACT_ITEM_UP], BindNone) << "the item cursor loses it";
    ResetBindings();
}

// The left stick walks, the triggers mine and place; the right stick turns
// the view and holds no action. A dead zone of 20 % is 6553 of 32767.
TEST_F(Controls, SticksAndTriggersHoldTheirHalves)
{
    struct Case {
        const char* name;
        int axis0;
        int16_t value0;
        int axis1;
        int16_t value1;
        std::vector<int> held;
    } const cases[] = {
        {"centre", PAD_LEFTX, 0, PAD_LEFTY, 0, {}},
        {"just inside the dead zone", PAD_LEFTX, 0, PAD_LEFTY, -6500, {}},
        {"on the dead zone's edge", PAD_LEFTX, 0, PAD_LEFTY, -6553, {}},
        {"just outside it", PAD_LEFTX, 0, PAD_LEFTY, -6700, {ACT_FORWARD}},
        {"full tilt down", PAD_LEFTX, 0, PAD_LEFTY, 32767, {ACT_BACK}},
        {"full tilt up past the circle", PAD_LEFTX, 0, PAD_LEFTY, -32768, {ACT_FORWARD}},
        {"left", PAD_LEFTX, -20000, PAD_LEFTY, 0, {ACT_LEFT}},
        {"right", PAD_LEFTX, 20000, PAD_LEFTY, 0, {ACT_RIGHT}},
        // Round, not square: each axis inside 20 %, the push outside it.
        {"a diagonal each of whose axes is inside", PAD_LEFTX, -6000, PAD_LEFTY, -6000, {ACT_FORWARD, ACT_LEFT}},
        {"diagonal up and right", PAD_LEFTX, 23000, PAD_LEFTY, -23000, {ACT_FORWARD, ACT_RIGHT}},
        {"diagonal down and left", PAD_LEFTX, -23000, PAD_LEFTY, 23000, {ACT_BACK, ACT_LEFT}},
        {"15 degrees off right: right only", PAD_LEFTX, 30000, PAD_LEFTY, -8038, {ACT_RIGHT}},
        {"30 degrees off right: both", PAD_LEFTX, 28378, PAD_LEFTY, -16384, {ACT_FORWARD, ACT_RIGHT}},
        {"the right stick holds no action", PAD_RIGHTX, 32767, PAD_RIGHTY, -32767, {}},
        {"right trigger below half", PAD_RIGHTTRIGGER, 16383, PAD_LEFTTRIGGER, 0, {}},
        {"right trigger at half", PAD_RIGHTTRIGGER, 16384, PAD_LEFTTRIGGER, 0, {ACT_MINE}},
        {"both triggers pressed", PAD_RIGHTTRIGGER, 32767, PAD_LEFTTRIGGER, 20000, {ACT_MINE, ACT_PLACE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Reset();
        headless::PlugPad();
        headless::SetPadAxis(c.axis0, c.value0);
        headless::SetPadAxis(c.axis1, c.value1);
        Read();
        EXPECT_EQ(Names(HeldActions()), Names(c.held));
    }
}

// Menus are driven by fixed inputs that rebinding never moves.
TEST_F(Controls, MenuInputsAreFixedOnKeysAndPad)
{
    struct Case {
        const char* name;
        std::function<void()> input;
        bool up, down, left, right, choose, back;
    } const cases[] = {
        {"W", [] { headless::HoldKey(KEY_W); }, true, false, false, false, false, false},
        {"Up arrow", [] { headless::HoldKey(KEY_UP); }, true, false, false, false, false, false},
        {"S", [] { headless::HoldKey(KEY_S); }, false, true, false, false, false, false},
        {"A and D", [] { headless::HoldKey(KEY_A); headless::HoldKey(KEY_RIGHT); }, false, false, true, true, false, false},
        {"Return", [] { headless::HoldKey(KEY_RETURN); }, false, false, false, false, true, false},
        {"Esc", [] { headless::HoldKey(KEY_ESCAPE); }, false, false, false, false, false, true},
        {"pad A and B", [] { headless::PlugPad(); headless::HoldPadButton(PAD_A); headless::HoldPadButton(PAD_B); },
         false, false, false, false, true, true},
        {"d-pad", [] { headless::PlugPad(); for (int b : {PAD_DPUP, PAD_DPLEFT}) headless::HoldPadButton(b); },
         true, false, true, false, false, false},
        {"left stick down and right", [] { headless::PlugPad(); headless::SetPadAxis(PAD_LEFTX, 25000); headless::SetPadAxis(PAD_LEFTY, 25000); },
         false, true, false, true, false, false},
        {"left stick inside the dead zone", [] { headless::PlugPad(); headless::SetPadAxis(PAD_LEFTY, 5000); },
         false, false, false, false, false, false},
        {"the right stick is not the menus'", [] { headless::PlugPad(); headless::SetPadAxis(PAD_RIGHTY, -32767); },
         false, false, false, false, false, false},
        {"pad X, Y and Start are not the menus'", [] { headless::PlugPad(); for (int b : {PAD_X, PAD_Y, PAD_START}) headless::HoldPadButton(b); },
         false, false, false, false, false, false},
    };
    for (bool rebound : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rebound ? ", every walking key moved" : ""));
            headless::Reset();
            ResetBindings();
            if (rebound) {
                BindKey(ACT_FORWARD, KEY_T);
                BindKey(ACT_JUMP, KEY_RETURN);  // Return moves away from crafting
                BindPad(ACT_FORWARD, 1 + PAD_B);
            }
            c.input();
            Read();
            EXPECT_EQ(MenuUpHeld(), c.up);
            EXPECT_EQ(MenuDownHeld(), c.down);
            EXPECT_EQ(MenuLeftHeld(), c.left);
            EXPECT_EQ(MenuRightHeld(), c.right);
            EXPECT_EQ(MenuChooseHeld(), c.choose);
            EXPECT_EQ(MenuBackHeld(), c.back);
        }
    }
}

// What the controls screen binds: the first key, mouse button or pad input held.
TEST_F(Controls, TheFirstInputHeldIsWhatGetsBound)
{
    Read();
    EXPECT_EQ(FirstKeyHeld(), BindNone);
    EXPECT_EQ(FirstPadInputHeld(), PadNone);
    headless::HoldButton(4);  // X2
    headless::HoldKey(86);    // the non-US backslash, which has no name to be written with
    Read();
    EXPECT_EQ(FirstKeyHeld(), BindMouse + 4);
    headless::HoldKey(KEY_T);
    Read();
    EXPECT_EQ(FirstKeyHeld(), KEY_T);
    headless::PlugPad();
    headless::SetPadAxis(PAD_LEFTY, 2000);  // inside the dead zone
    headless::SetPadAxis(PAD_RIGHTTRIGGER, 30000);
    Read();
    EXPECT_EQ(FirstPadInputHeld(), PadHalfAxis + 2 * PAD_RIGHTTRIGGER + 1);
    headless::SetPadAxis(PAD_RIGHTX, -30000);
    Read();
    EXPECT_EQ(std::string(PadBindingName(FirstPadInputHeld())), "-rightx");
    headless::HoldPadButton(PAD_DPLEFT);
    Read();
    EXPECT_EQ(std::string(PadBindingName(FirstPadInputHeld())), "dpleft");
}

// --- Sticks ------------------------------------------------------------------

TEST_F(Controls, TheDeadZoneIsRoundAndTheRestRescaledAlongTheSameDirection)
{
    struct Case {
        int16_t x, y;
        uint8_t deadZone;
        float outX, outY;
    } const cases[] = {
        {0, 0, 20, 0.0f, 0.0f},
        {6000, 0, 20, 0.0f, 0.0f},
        {32767, 0, 20, 1.0f, 0.0f},
        {0, -32768, 20, 0.0f, -1.0f},       // clipped to the circle
        {19660, 0, 20, 0.5f, 0.0f},          // 0.6 of the way: half of what is left
        {-13901, -13901, 20, -0.3536f, -0.3536f},  // 0.6 on the diagonal
        {32767, 32767, 20, 0.7071f, 0.7071f},      // a square gate's corner
        {16384, 0, 50, 0.0f, 0.0f},          // a wider dead zone swallows half a push
        {24575, 0, 50, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " at " + std::to_string(c.deadZone) + " %");
        SetPadDeadZone(c.deadZone);
        float x = -9.0f, y = -9.0f;
        StickTilt(c.x, c.y, x, y);
        EXPECT_NEAR(x, c.outX, 1e-3f);
        EXPECT_NEAR(y, c.outY, 1e-3f);
    }
    SetPadDeadZone(0);
    EXPECT_EQ(PadDeadZone, MinDeadZone);
    SetPadDeadZone(200);
    EXPECT_EQ(PadDeadZone, MaxDeadZone);
    SetLookStep(9);
    EXPECT_EQ(LookStep, NumLookSteps - 1);
}

TEST_F(Controls, TheRightStickTurnsTheViewSquaredAtTheLookSpeed)
{
    const float DegreesToRadians = 3.14159265f / 180.0f;
    struct Case {
        const char* name;
        int16_t x, y;
        uint8_t step, invert;
        float yawDegrees, pitchDegrees;  // over one second
    } const cases[] = {
        {"full right at the default speed", 32767, 0, DefaultLookStep, 0, 300.0f, 0.0f},
        {"full up looks up", 0, -32767, DefaultLookStep, 0, 0.0f, 300.0f},
        {"inverted", 0, -32767, DefaultLookStep, 1, 0.0f, -300.0f},
        {"half the way past the dead zone: a quarter", 19660, 0, DefaultLookStep, 0, 75.0f, 0.0f},
        {"the slowest step", -32767, 0, 0, 0, -150.0f, 0.0f},
        {"the fastest step", 32767, 0, NumLookSteps - 1, 0, 500.0f, 0.0f},
        {"inside the dead zone", 4000, -4000, DefaultLookStep, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Reset();
        ResetPlayerOptions();
        SetLookStep(c.step);
        SetInvertMouse(c.invert);
        headless::PlugPad();
        headless::SetPadAxis(PAD_RIGHTX, c.x);
        headless::SetPadAxis(PAD_RIGHTY, c.y);
        Read();
        float yaw = 0.0f, pitch = 0.0f;
        PadLookTurn(1000, yaw, pitch);
        EXPECT_NEAR(yaw, c.yawDegrees * DegreesToRadians, 2e-3f);
        EXPECT_NEAR(pitch, c.pitchDegrees * DegreesToRadians, 2e-3f);
    }
    // The default turns half a turn in about 0.6 s.
    ResetPlayerOptions();
    headless::SetPadAxis(PAD_RIGHTX, 32767);
    headless::SetPadAxis(PAD_RIGHTY, 0);
    Read();
    float yaw = 0.0f, pitch = 0.0f;
    PadLookTurn(600, yaw, pitch);
    EXPECT_NEAR(yaw, 3.14159265f, 1e-3f);
    // Without a pad nothing turns.
    headless::Reset();
    Read();
    PadLookTurn(1000, yaw, pitch);
    EXPECT_EQ(yaw, 0.0f);
    EXPECT_EQ(pitch, 0.0f);
}

// --- Names and labels ------------------------------------------------------------

TEST_F(Controls, NamesReadBackCaseAsideAndUnknownOnesAreRefused)
{
    int named = 0;
    for (int key = 1; key < BindMouse + NumMouseBindings; key++) {
        const std::string name = KeyBindingName(static_cast<uint16_t>(key));
        if (name.empty()) continue;
        named++;
        uint16_t back = 0;
        EXPECT_TRUE(KeyBindingFromName(name.c_str(), back)) << name;
        EXPECT_EQ(back, key) << name;
    }
    EXPECT_GE(named, 100);
    for (int pad = 1; pad < 256; pad++) {
        const std::string name = PadBindingName(static_cast<uint8_t>(pad));
        if (name.empty()) continue;
        uint8_t back = 0;
        EXPECT_TRUE(PadBindingFromName(name.c_str(), back)) << name;
        EXPECT_EQ(back, pad) << name;
    }
    for (int action = 0; action < NumActions; action++) {
        int back = -1;
        EXPECT_TRUE(ActionFromName(ActionName(action), back));
        EXPECT_EQ(back, action);
    }

    struct Key { const char* name; bool known; uint16_t key; } const keys[] = {
        {"W", true, 17}, {"w", true, 17}, {"left shift", true, 42}, {"KEYPAD 8", true, 72},
        {"Keypad Enter", true, 156}, {"\\", true, 43}, {"=", true, 13}, {"Mouse 5", true, BindMouse + 4},
        {"NONE", true, BindNone}, {"Mouse 6", false, 0}, {"Kaypad 8", false, 0}, {"", false, 0}, {"LeftShift", false, 0},
    };
    for (const Key& k : keys) {
        uint16_t key = 999;
        EXPECT_EQ(KeyBindingFromName(k.name, key), k.known) << k.name;
        if (k.known) {
            EXPECT_EQ(key, k.key) << k.name;
        }
    }
    struct Pad { const char* name; bool known; uint8_t pad; } const pads[] = {
        {"a", true, 1 + PAD_A}, {"DPRIGHT", true, 1 + PAD_DPRIGHT}, {"-lefty", true, PadHalfAxis + 2},
        {"+RightX", true, PadHalfAxis + 5}, {"righttrigger", true, PadHalfAxis + 11},
        {"-lefttrigger", false, 0}, {"lefty", false, 0}, {"z", false, 0}, {"", false, 0},
    };
    for (const Pad& p : pads) {
        uint8_t pad = 99;
        EXPECT_EQ(PadBindingFromName(p.name, pad), p.known) << p.name;
        if (p.known) {
            EXPECT_EQ(pad, p.pad) << p.name;
        }
    }
}

// A French keyboard walks with Z Q S D: the same positions, shown by the
// names the keys carry there.
TEST_F(Controls, KeysAreShownByTheirNamesOnThePlayersLayout)
{
    for (auto [set1, label] : {std::pair<int, const char*>{17, "Z"}, {16, "A"}, {30, "Q"}, {44, "W"}})
        headless::SetKeyLabel(set1, label);
    struct Case { uint16_t key; const char* label; } const cases[] = {
        {KeyBindings[ACT_FORWARD], "Z"}, {KeyBindings[ACT_RUN], "A"}, {KeyBindings[ACT_LEFT], "Q"},
        {KeyBindings[ACT_BACK], "S"},       // no layout name: the position's own
        {44, "W"}, {BindMouse + 0, "Mouse 1"}, {BindNone, ""}, {86, "#86"},
    };
    for (const Case& c : cases) {
        char label[32] = "x";
        KeyBindingLabel(c.key, label, sizeof label);
        EXPECT_STREQ(label, c.label) << c.key;
    }
    // The position, not the letter, walks.
    headless::HoldKey(17);
    Read();
    EXPECT_TRUE(ActionHeld(ACT_FORWARD));
}

// --- Bindings ----------------------------------------------------------------------

TEST_F(Controls, AKeyBoundElsewhereMovesAndResetBringsTheDefaultsBack)
{
    BindKey(ACT_JUMP, KEY_W);
    EXPECT_EQ(KeyBindings[ACT_JUMP], KEY_W);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], BindNone);
    BindPad(ACT_MINE, 1 + PAD_A);
    EXPECT_EQ(PadBindings[ACT_JUMP], PadNone);
    BindKey(ACT_JUMP, 999);       // no such key: nothing changes
    BindPad(ACT_JUMP, PadHalfAxis + 2 * PAD_LEFTTRIGGER);  // a trigger's unnamed half
    BindKey(NumActions, KEY_T);
    EXPECT_EQ(KeyBindings[ACT_JUMP], KEY_W);
    EXPECT_EQ(PadBindings[ACT_JUMP], PadNone);
    ResetBindings();
    for (int a = 0; a < NumActions; a++) {
        EXPECT_EQ(KeyBindings[a], DefaultKeyBinding(a)) << ActionName(a);
        EXPECT_EQ(PadBindings[a], DefaultPadBinding(a)) << ActionName(a);
    }
    // The defaults are today's keys and no input serves two actions of the
    // same screens (play, or the item screens).
    EXPECT_EQ(KeyBindings[ACT_MINE], BindMouse + 0);
    EXPECT_EQ(KeyBindings[ACT_PLACE], BindMouse + 2);
    EXPECT_EQ(KeyBindings[ACT_FULLSCREEN], KEY_F11);
    for (int a = 0; a < NumActions; a++)
        for (int b = a + 1; b < NumActions; b++) {
            if ((a >= FirstItemAction) != (b >= FirstItemAction)) continue;
            EXPECT_TRUE(KeyBindings[a] == BindNone || KeyBindings[a] != KeyBindings[b]) << ActionName(a);
            EXPECT_TRUE(PadBindings[a] == PadNone || PadBindings[a] != PadBindings[b]) << ActionName(a);
        }
}

// --- The options file -------------------------------------------------------------

class ControlsFile : public Controls {
protected:
    std::string FileText() const
    {
        const std::vector<uint8_t> bytes = dir_.Read(OptionsFileName);
        return std::string(bytes.begin(), bytes.end());
    }
    static void ExpectBindings(const uint16_t* keys, const uint8_t* pads)
    {
        for (int a = 0; a < NumActions; a++) {
            EXPECT_EQ(KeyBindings[a], keys[a]) << ActionName(a);
            EXPECT_EQ(PadBindings[a], pads[a]) << ActionName(a);
        }
    }
};

// Saved and loaded again, as at a restart: only the changed controls are
// written, each on a line of its own.
TEST_F(ControlsFile, BindingsAndPadOptionsSurviveARestart)
{
    BindKey(ACT_FORWARD, KEY_S);     // back loses S
    BindKey(ACT_BACK, KEY_W);        // the two swapped
    BindKey(ACT_JUMP, BindNone);
    BindKey(ACT_HOTBAR_NEXT, BindMouse + 4);
    BindKey(ACT_RUN, 42);            // Left Shift
    BindKey(ACT_CRAFT, 72);          // Keypad 8
    BindPad(ACT_JUMP, 1 + PAD_B);
    BindPad(ACT_MINE, PadHalfAxis + 2 * PAD_RIGHTY);  // the right stick pushed up
    BindPad(ACT_PAUSE, PadNone);
    SetLookStep(0);
    SetPadDeadZone(35);
    uint16_t keys[NumActions];
    uint8_t pads[NumActions];
    memcpy(keys, KeyBindings, sizeof keys);
    memcpy(pads, PadBindings, sizeof pads);
    SaveOptionsFile();

    const std::string text = FileText();
    for (const char* line : {"key.forward=S\n", "key.back=W\n", "key.jump=none\n", "key.hotbar_next=Mouse 5\n",
                             "key.run=Left Shift\n", "key.craft=Keypad 8\n", "pad.jump=b\n", "pad.mine=-righty\n",
                             "pad.pause=none\n", "pad_look=0\n", "pad_deadzone=35\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    for (const char* unchanged : {"key.left=", "key.mine=", "pad.forward=", "pad.inventory="})
        EXPECT_EQ(text.find(unchanged), std::string::npos) << unchanged << " in\n" << text;

    ResetBindings();
    ResetPlayerOptions();
    testing::internal::CaptureStderr();
    LoadOptionsFile();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ExpectBindings(keys, pads);
    EXPECT_EQ(LookStep, 0);
    EXPECT_EQ(PadDeadZone, 35);

    // Back to the defaults: no binding line is left.
    ResetBindings();
    ResetPlayerOptions();
    SaveOptionsFile();
    EXPECT_EQ(FileText().find("\nkey."), std::string::npos);
    EXPECT_EQ(FileText().find("\npad."), std::string::npos);
}

// Through the game: a key moved in one run walks in the next.
TEST_F(ControlsFile, AMovedKeyWalksAfterARestart)
{
    ASSERT_EQ(Start(), 0);
    BindKey(ACT_FORWARD, KEY_T);
    EXPECT_EQ(ShutDown(), 0);
    headless::Reset();
    ResetProgramState();
    headless::SetExeDir(dir_.Path());
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_T);
    EXPECT_EQ(ShutDown(), 0);
}

// A line the game cannot use keeps the default of its action, is said once
// on standard error, and the rest of the file is still read.
TEST_F(ControlsFile, ADamagedBindingLineKeepsItsDefault)
{
    struct Case {
        const char* name;
        const char* text;
        int reported;  // lines on standard error
        std::function<void()> expect;
    } const cases[] = {
        {"an unknown key", "key.forward=Kaypad 8\n", 1, [] { EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W); }},
        {"an unknown action", "key.fly=T\n", 1, [] { EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W); }},
        {"an empty name", "key.forward=\npad.jump=\n", 2,
         [] {
             EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W);
             EXPECT_EQ(PadBindings[ACT_JUMP], 1 + PAD_A);
         }},
        {"a key name on a pad line", "pad.jump=Space\n", 1, [] { EXPECT_EQ(PadBindings[ACT_JUMP], 1 + PAD_A); }},
        {"a trigger's other half", "pad.mine=-righttrigger\n", 1,
         [] { EXPECT_EQ(PadBindings[ACT_MINE], PadHalfAxis + 2 * PAD_RIGHTTRIGGER + 1); }},
        {"good lines around a bad one", "key.jump=J\r\nkey.forward=??\n  pad.run = a \ninvert_mouse=1\n", 1,
         [] {
             EXPECT_EQ(KeyBindings[ACT_JUMP], KEY_J);
             EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W);
             EXPECT_EQ(PadBindings[ACT_RUN], 1 + PAD_A);
             EXPECT_EQ(PadBindings[ACT_JUMP], PadNone);  // moved to run
             EXPECT_EQ(InvertMouse, 1);
         }},
        {"names in any case", "key.FORWARD=t\npad.Jump=X\n", 0,
         [] {
             EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_T);
             EXPECT_EQ(PadBindings[ACT_JUMP], 1 + PAD_X);
             EXPECT_EQ(PadBindings[ACT_RECIPES], PadNone);
         }},
        {"pad options out of range", "pad_look=5\npad_deadzone=60\n", 0,
         [] {
             EXPECT_EQ(LookStep, DefaultLookStep);
             EXPECT_EQ(PadDeadZone, DefaultDeadZone);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindKey(ACT_FORWARD, KEY_I);  // not left over: a load starts from the defaults
        SetLookStep(4);
        dir_.Write(OptionsFileName, Bytes(c.text));
        testing::internal::CaptureStderr();
        LoadOptionsFile();
        const std::string said = testing::internal::GetCapturedStderr();
        int lines = 0;
        for (char ch : said) lines += ch == '\n' ? 1 : 0;
        EXPECT_EQ(lines, c.reported) << said;
        EXPECT_TRUE(c.reported == 0 || said.find(OptionsFileName) != std::string::npos) << said;
        EXPECT_EQ(KeyBindings[ACT_INVENTORY], KEY_I);
        c.expect();
    }
}

// --- The whole game with the pad alone -------------------------------------------------

class PadPlay : public GameTest {
protected:
    // A press of one input step.
    void Press(int button, int32_t ms = 200)
    {
        headless::HoldPadButton(button);
        Frame(ms);
        headless::HoldPadButton(button, false);
    }
    // An axis held over frames of 16 ms for `ms`, then back to rest.
    void Tilt(int axis, int16_t value, int32_t ms)
    {
        headless::SetPadAxis(axis, value);
        FramesFor(ms);
        headless::SetPadAxis(axis, 0);
    }
};

TEST_F(PadPlay, MenusWalkLookMineAndPlaceTheItemScreenAndASave)
{
    headless::SetCalendarTime(1700000000);
    ASSERT_EQ(Start(), 0);
    headless::PlugPad();
    Frame();
    // Start menu to a new world in slot 1.
    Press(PAD_DPDOWN);
    EXPECT_EQ(StartMenu, 2);
    headless::SetPadAxis(PAD_LEFTY, -30000);  // the left stick up, as the arrow
    Frame(200);
    headless::SetPadAxis(PAD_LEFTY, 0);
    EXPECT_EQ(StartMenu, 1);
    Press(PAD_A);
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    Press(PAD_A);
    ASSERT_EQ(State, STATE_PLAYING);

    // A floor of dirt under a clear sky, the player at a corner of four
    // blocks, an axe and a pickaxe in the hot-bar and a stack to move.
    FillBox(470, 530, 100, 199, 470, 530, {0, 0});
    FillBox(470, 530, 95, 99, 470, 530, {ID_DIRT, 0});
    PlaceCamera(500.2f, 100.9001f, 500.2f);
    TurnCamera(0.0f, 0.0f);
    StopFalling();
    for (int i = 0; i < 36; i++) SetCell(i, {0, 0, 0});
    SetCell(0, {ID_WOODEN_AXE, 0, 1});
    SetCell(1, {ID_WOODEN_PICKAXE, 0, 1});
    SetCell(5, {ID_BRICKS, 0, 20});
    SelectCell(0);
    FramesFor(200);  // standing

    // Walk: forward (north, +z), then back to where the walk began.
    const float x0 = xTransCamera, z0 = zTransCamera;
    Tilt(PAD_LEFTY, -32767, 480);
    EXPECT_GT(zTransCamera, z0 + 2.0f);
    EXPECT_NEAR(xTransCamera, x0, 1e-3f);
    Tilt(PAD_LEFTY, 32767, 480);
    EXPECT_NEAR(zTransCamera, z0, 5e-3f);
    // The stick pushed right walks sideways; left comes back.
    Tilt(PAD_LEFTX, 32767, 160);
    EXPECT_GT(xTransCamera, x0 + 0.5f);
    Tilt(PAD_LEFTX, -32767, 160);
    EXPECT_NEAR(xTransCamera, x0, 5e-3f);

    // Look: a quarter turn right and back, then straight down.
    Tilt(PAD_RIGHTX, 32767, 304);  // 19 steps of 16 ms at 300 degrees a second
    EXPECT_NEAR(xzRotCamera, 0.304f * 300.0f * 3.14159265f / 180.0f, 0.01f);
    Tilt(PAD_RIGHTX, -32767, 304);
    EXPECT_NEAR(xzRotCamera, 0.0f, 1e-4f);
    Tilt(PAD_RIGHTY, 32767, 400);
    EXPECT_EQ(yRotCamera, -1.5707964f);
    Frame();

    // The right shoulder takes the pickaxe; the right trigger mines.
    Press(PAD_RIGHTSHOULDER);
    EXPECT_EQ(SelectedCell, 1);
    headless::SetPadAxis(PAD_RIGHTTRIGGER, 32767);
    int32_t held = 0;
    while (CellAt(500, 99, 500).BlockValue != 0 && held < 3000) {
        Frame(16);
        held += 16;
    }
    headless::SetPadAxis(PAD_RIGHTTRIGGER, 0);
    EXPECT_EQ(CellAt(500, 99, 500).BlockValue, 0);
    ASSERT_EQ(Cells[2].BlockValue, ID_DIRT);
    // The next cell holds the dirt; the left trigger puts it back.
    Press(PAD_RIGHTSHOULDER);
    EXPECT_EQ(SelectedCell, 2);
    Frame();
    headless::SetPadAxis(PAD_LEFTTRIGGER, 32767);
    Frame();
    headless::SetPadAxis(PAD_LEFTTRIGGER, 0);
    Frame();
    EXPECT_EQ(CellAt(500, 99, 500).BlockValue, ID_DIRT);
    EXPECT_EQ(Cells[2].BlockValue, 0);
    // The left shoulder goes back, round from the first cell to the last.
    Press(PAD_LEFTSHOULDER);
    Press(PAD_LEFTSHOULDER);
    Press(PAD_LEFTSHOULDER);
    EXPECT_EQ(SelectedCell, 8);

    // Y opens the inventory on the hot-bar cell; the bricks go up a row.
    Press(PAD_Y);
    ASSERT_EQ(State, STATE_INVENTORY);
    EXPECT_EQ(Inventory, 8);
    Press(PAD_DPLEFT);
    Press(PAD_DPLEFT);
    Press(PAD_DPLEFT);
    EXPECT_EQ(Inventory, 5);
    Press(PAD_A);  // picked
    Press(PAD_DPUP);
    EXPECT_EQ(Inventory, 14);
    Press(PAD_A);  // put down
    EXPECT_EQ(Cells[5].BlockValue, 0);
    EXPECT_EQ(Cells[14].BlockValue, ID_BRICKS);
    EXPECT_EQ(Cells[14].Quantity, 20);
    // X gives one item from the picked stack to the cell on its right.
    Press(PAD_A);
    headless::SetPadAxis(PAD_LEFTX, 30000);
    Frame(200);
    headless::SetPadAxis(PAD_LEFTX, 0);
    EXPECT_EQ(Inventory, 15);
    Press(PAD_X);
    EXPECT_EQ(Cells[14].Quantity, 19);
    EXPECT_EQ(Cells[15].BlockValue, ID_BRICKS);
    EXPECT_EQ(Cells[15].Quantity, 1);
    // Back held throws the cursor's stack away (a press alone does not); B closes.
    Press(PAD_BACK);
    EXPECT_EQ(Cells[15].BlockValue, ID_BRICKS);
    headless::HoldPadButton(PAD_BACK);
    FramesFor(ThrowHoldMs + 50);
    headless::HoldPadButton(PAD_BACK, false);
    Frame();
    EXPECT_EQ(Cells[15].BlockValue, 0);
    EXPECT_EQ(Cells[14].Quantity, 19);
    Press(PAD_B);
    EXPECT_EQ(State, STATE_PLAYING);

    // Start pauses; Save from the menu; Start again plays on.
    Press(PAD_START);
    ASSERT_EQ(State, STATE_PAUSE);
    Press(PAD_DPDOWN);
    EXPECT_EQ(Pause, 2);
    Press(PAD_A);
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_TRUE(dir_.Exists("Mondo1.data"));
    EXPECT_TRUE(headless::MessageBoxes().empty());
    Frame();
    Press(PAD_START);
    EXPECT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(ShutDown(), 0);
}

// Pulled out during play, the pad pauses the game; in a menu it changes nothing.
TEST_F(PadPlay, APadPulledOutInPlayPauses)
{
    headless::SetCalendarTime(1700000000);
    ASSERT_EQ(Start(), 0);
    headless::PlugPad();
    Frame();
    headless::PlugPad(false);
    Frame();
    EXPECT_EQ(State, STATE_START_MENU);
    headless::PlugPad();
    Press(PAD_A);
    Press(PAD_A);
    ASSERT_EQ(State, STATE_PLAYING);
    Frame();
    headless::PlugPad(false);
    Frame();
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_EQ(Pause, 1);
    // Plugged in again, Start goes on playing.
    headless::PlugPad();
    Frame(200);
    Press(PAD_START);
    EXPECT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(ShutDown(), 0);
}

// F11 is the game's fullscreen action now: once a press, on every screen.
TEST_F(PadPlay, TheFullscreenActionActsOnceAPressOnAnyScreen)
{
    ASSERT_EQ(Start(), 0);
    Frame();
    const bool before = headless::Placement().fullscreen;
    headless::HoldKey(KEY_F11);
    FramesFor(600);  // held: still one switch
    headless::HoldKey(KEY_F11, false);
    Frame();
    EXPECT_NE(headless::Placement().fullscreen, before);
    BindKey(ACT_FULLSCREEN, BindNone);
    BindPad(ACT_FULLSCREEN, 1 + PAD_GUIDE);
    headless::PlugPad();
    Press(PAD_GUIDE);
    EXPECT_EQ(headless::Placement().fullscreen, before);
    EXPECT_EQ(ShutDown(), 0);
}

}  // namespace
