// Options -> Controls, driven frame by frame: rebinding keys, mouse buttons
// and pad inputs, the wait and its cancel, the list's scroll, its texts in
// both languages, and a rebound key in play.
#include <gtest/gtest.h>

#include <string>

#include "app/controls.h"
#include "app/menus.h"
#include "core/bindings.h"
#include "core/options.h"
#include "core/state.h"
#include "platform/platform.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"

namespace {

constexpr int32_t FirstRowY = 252;
constexpr int32_t LastRowY = FirstRowY + 20 * (ControlsRowsShown - 1);
constexpr int32_t LabelX = 200, KeyX = 380, PadX = 486;
constexpr uint32_t Black = 0xFF000000;
// The options screen's rows above Cancel (Cancel is the last).
constexpr uint8_t OptionLookRow = 8, OptionControlsRow = 9, OptionCancelRow = 10;

const char* const Waiting = "Press a key or button\xE2\x80\xA6";

}  // namespace

class ControlsScreen : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        SetLanguage(2);
        Frame();
    }

    // Start menu -> Options (on Cancel) -> Controls, then a frame with
    // nothing held.
    void OpenControls()
    {
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_OPTIONS);
        ASSERT_EQ(Options, OptionCancelRow);
        Tap(KEY_UP, 200);
        ASSERT_EQ(Options, OptionControlsRow);
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_CONTROLS);
        Frame(200);
    }

    // A key pressed for one frame, then a frame with it let go.
    void Press(int key)
    {
        Tap(key, 200);
        Frame(200);
    }

    // The highlight moved with Down or Up to `entry`.
    void GoTo(int entry)
    {
        for (int i = 0; i < 2 * NumControlsEntries && ControlsRow != entry; i++)
            Press(ControlsRow < entry ? KEY_DOWN : KEY_UP);
        ASSERT_EQ(ControlsRow, entry);
    }

    // The text drawn at (x, y) by the last frame, and its colour.
    const RecordedCall* TextAt(int32_t x, int32_t y) const
    {
        for (const RecordedCall& c : lastCalls_)
            if (c.kind == CallKind::Text && c.x == x && c.y == y) return &c;
        return nullptr;
    }
    std::string TextOf(int32_t x, int32_t y) const
    {
        const RecordedCall* c = TextAt(x, y);
        return c != nullptr ? c->text : std::string();
    }
    // The row of an action while the list is not scrolled.
    static int32_t RowOf(int action) { return FirstRowY + 20 * action; }

    // Unbound is shown in a colour of its own, a red.
    static bool Reddish(uint32_t colour)
    {
        const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
        return colour != Black && r > 2 * g && r > 2 * b;
    }

    std::string OptionsFile() const
    {
        const std::vector<uint8_t> bytes = dir_.Read("Options.txt");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ControlsScreen, OpensOnTheFirstActionWithEachKeyAndPadInput)
{
    OpenControls();
    EXPECT_EQ(ControlsRow, 0);
    EXPECT_EQ(MarkerY(), FirstRowY);
    EXPECT_TRUE(HasText("Controls"));
    struct Row {
        int action;
        const char *label, *key, *pad;
    };
    const Row rows[] = {
        {ACT_FORWARD, "Walk forward", "W", "Left stick up"},
        {ACT_RIGHT, "Step right", "D", "Left stick right"},
        {ACT_JUMP, "Jump", "Space", "A"},
        {ACT_MINE, "Mine", "Mouse 1", "Right trigger"},
        {ACT_PLACE, "Place a block", "Mouse 3", "Left trigger"},
        {ACT_HOTBAR1, "Hot-bar cell 1", "1", nullptr},
    };
    for (const Row& row : rows) {
        const int32_t y = RowOf(row.action);
        EXPECT_EQ(TextOf(LabelX, y), row.label);
        // Nothing by default: a quiet dash, not blank and not the red of an
        // input moved away.
        EXPECT_EQ(TextOf(KeyX, y), row.key != nullptr ? row.key : "\xE2\x80\x93") << row.label;
        EXPECT_EQ(TextOf(PadX, y), row.pad != nullptr ? row.pad : "\xE2\x80\x93") << row.label;
    }
    // The list goes on below the board's last row.
    EXPECT_EQ(TextOf(LabelX, LastRowY), "Hot-bar cell 6");
    EXPECT_EQ(TextOf(LabelX, LastRowY + 20), "");
}

TEST_F(ControlsScreen, KeysShowTheNameOnThePlayersLayout)
{
    // A French keyboard: W's place carries Z.
    headless::SetKeyLabel(KEY_W, "Z");
    OpenControls();
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_FORWARD)), "Z");
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_BACK)), "S");
}

TEST_F(ControlsScreen, AKeyBoundElsewhereMovesAndTheOtherActionIsShownUnbound)
{
    OpenControls();
    // Return, held: the row waits, and the Return itself is not taken.
    headless::HoldKey(KEY_RETURN);
    FramesFor(600, 50);
    headless::HoldKey(KEY_RETURN, false);
    EXPECT_EQ(ControlsWaiting, 1);
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_FORWARD)), Waiting);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_W);
    Frame(200);
    // S belongs to Walk back, and is the menus' Down too: held on, it moves nothing.
    headless::HoldKey(KEY_S);
    FramesFor(600, 50);
    headless::HoldKey(KEY_S, false);
    EXPECT_EQ(ControlsWaiting, 0);
    EXPECT_EQ(ControlsRow, 0);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_S);
    EXPECT_EQ(KeyBindings[ACT_BACK], BindNone);
    Frame(200);
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_FORWARD)), "S");
    const RecordedCall* unbound = TextAt(KeyX, RowOf(ACT_BACK));
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->text, "(none)");
    EXPECT_TRUE(Reddish(unbound->value)) << std::hex << unbound->value;
    EXPECT_EQ(TextAt(KeyX, RowOf(ACT_FORWARD))->value, Black);
    // Written at once, as the other options are.
    EXPECT_NE(OptionsFile().find("key.forward=S"), std::string::npos) << OptionsFile();
    EXPECT_NE(OptionsFile().find("key.back=none"), std::string::npos) << OptionsFile();
    // After the release the menu goes on as before.
    Press(KEY_DOWN);
    EXPECT_EQ(ControlsRow, 1);
}

TEST_F(ControlsScreen, EscCancelsTheWaitThenGoesBackToTheOptions)
{
    OpenControls();
    GoTo(ACT_JUMP);
    Press(KEY_RETURN);
    ASSERT_EQ(ControlsWaiting, 1);
    // Esc, held: the wait ends, nothing is bound, and the screen stays.
    headless::HoldKey(KEY_ESCAPE);
    FramesFor(600, 50);
    headless::HoldKey(KEY_ESCAPE, false);
    EXPECT_EQ(ControlsWaiting, 0);
    EXPECT_EQ(State, STATE_CONTROLS);
    EXPECT_EQ(KeyBindings[ACT_JUMP], KEY_SPACE);
    for (int action = 0; action < NumActions; action++) EXPECT_EQ(KeyBindings[action], DefaultKeyBinding(action));
    Frame(200);
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_JUMP)), "Space");
    Press(KEY_ESCAPE);
    EXPECT_EQ(State, STATE_OPTIONS);
    EXPECT_EQ(Options, OptionControlsRow);
}

TEST_F(ControlsScreen, PadInputsAndMouseButtonsBind)
{
    headless::PlugPad();
    OpenControls();
    struct Case {
        const char* what;
        int action;
        int button, axis, mouse;   // what is pressed: a pad button, an axis pushed, a mouse button (-1: not this)
        int16_t value;             // the axis' value
        uint16_t key;              // the key binding then (with `loser`'s)
        uint8_t pad;               // the pad binding then
        int loser;                 // the action that had it, then unbound (-1: none)
    };
    const Case cases[] = {
        {"X on Jump: the recipe panel loses it", ACT_JUMP, PAD_X, -1, -1, 0, KEY_SPACE, 1 + PAD_X, ACT_RECIPES},
        {"the right stick up on Run", ACT_RUN, -1, PAD_RIGHTY, -1, -30000, KEY_Q, PadHalfAxis + 2 * PAD_RIGHTY, -1},
        {"the left trigger on Mine: Place loses it", ACT_MINE, -1, PAD_LEFTTRIGGER, -1, 30000, BindMouse,
         PadHalfAxis + 2 * PAD_LEFTTRIGGER + 1, ACT_PLACE},
        {"Mouse 3 on Jump: Place loses it", ACT_JUMP, -1, -1, 1, 0, BindMouse + 2, 1 + PAD_X, ACT_PLACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(c.action);
        // Chosen with the pad's A, which is let go before anything is taken.
        headless::HoldPadButton(PAD_A);
        FramesFor(400, 50);
        headless::HoldPadButton(PAD_A, false);
        ASSERT_EQ(ControlsWaiting, 1);
        Frame(200);
        if (c.button >= 0) headless::HoldPadButton(c.button);
        if (c.axis >= 0) headless::SetPadAxis(c.axis, c.value);
        if (c.mouse >= 0) headless::HoldButton(c.mouse);
        Frame(200);
        if (c.button >= 0) headless::HoldPadButton(c.button, false);
        if (c.axis >= 0) headless::SetPadAxis(c.axis, 0);
        if (c.mouse >= 0) headless::HoldButton(c.mouse, false);
        Frame(200);
        EXPECT_EQ(ControlsWaiting, 0);
        EXPECT_EQ(KeyBindings[c.action], c.key);
        EXPECT_EQ(PadBindings[c.action], c.pad);
        if (c.loser < 0) continue;
        if (c.mouse >= 0) {
            EXPECT_EQ(KeyBindings[c.loser], BindNone);
        } else {
            EXPECT_EQ(PadBindings[c.loser], PadNone);
        }
        // Shown unbound where it is on the board.
        const int shownRow = c.loser - ControlsScroll;
        if (shownRow < 0 || shownRow >= ControlsRowsShown) continue;
        const RecordedCall* shown = TextAt(c.mouse >= 0 ? KeyX : PadX, FirstRowY + 20 * shownRow);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, "(none)");
        EXPECT_TRUE(Reddish(shown->value));
    }
    Frame(200);
    EXPECT_EQ(TextOf(PadX, RowOf(ACT_RUN)), "Right stick up");
    EXPECT_EQ(TextOf(PadX, RowOf(ACT_MINE)), "Left trigger");
    EXPECT_EQ(TextOf(KeyX, RowOf(ACT_JUMP)), "Mouse 3");
}

// A pad alone never gets stuck in a wait: B let go within a second is
// bound, B held a second cancels with the binding as it was.
TEST_F(ControlsScreen, BHeldASecondCancelsAWaitBTappedIsBound)
{
    headless::PlugPad();
    OpenControls();
    GoTo(ACT_RUN);
    const uint8_t before = PadBindings[ACT_RUN];
    struct Case {
        const char* what;
        int32_t heldMs;
        uint8_t pad; // the binding then
    } const cases[] = {
        {"held a second: cancelled", CancelHoldMs + 100, before},
        {"tapped: bound", 200, static_cast<uint8_t>(1 + PAD_B)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(KEY_RETURN);
        ASSERT_EQ(ControlsWaiting, 1);
        Frame();
        EXPECT_TRUE(HasText("Esc, or B held a second: cancel"));
        headless::HoldPadButton(PAD_B);
        FramesFor(c.heldMs);
        headless::HoldPadButton(PAD_B, false);
        FramesFor(100);
        EXPECT_EQ(ControlsWaiting, 0);
        EXPECT_EQ(PadBindings[ACT_RUN], c.pad);
        EXPECT_EQ(State, STATE_CONTROLS);
        FramesFor(300);
    }
}

TEST_F(ControlsScreen, ResetToDefaultsThenBack)
{
    OpenControls();
    Press(KEY_RETURN);
    Press(KEY_T);
    ASSERT_EQ(KeyBindings[ACT_FORWARD], KEY_T);
    GoTo(ControlsReset);
    EXPECT_EQ(TextOf(LabelX, MarkerY()), "Reset to defaults");
    // It asks: Esc (or B, or a move) lets it be; chosen again, it resets.
    Press(KEY_RETURN);
    EXPECT_EQ(TextOf(LabelX, MarkerY()), "Reset every control? Enter/A: yes, Esc/B: no");
    Press(KEY_ESCAPE);
    EXPECT_EQ(State, STATE_CONTROLS);
    EXPECT_EQ(KeyBindings[ACT_FORWARD], KEY_T) << "Esc kept the bindings";
    EXPECT_EQ(TextOf(LabelX, MarkerY()), "Reset to defaults");
    Press(KEY_RETURN);
    Press(KEY_RETURN);
    EXPECT_EQ(State, STATE_CONTROLS);
    for (int action = 0; action < NumActions; action++) {
        EXPECT_EQ(KeyBindings[action], DefaultKeyBinding(action)) << ActionName(action);
        EXPECT_EQ(PadBindings[action], DefaultPadBinding(action)) << ActionName(action);
    }
    EXPECT_EQ(OptionsFile().find("\nkey."), std::string::npos) << OptionsFile();
    Press(KEY_DOWN);
    EXPECT_EQ(TextOf(LabelX, MarkerY()), "Back");
    Press(KEY_RETURN);
    EXPECT_EQ(State, STATE_OPTIONS);
    EXPECT_EQ(Options, OptionControlsRow);
}

TEST_F(ControlsScreen, ScrollingKeepsTheHighlightOnTheBoard)
{
    OpenControls();
    headless::HoldKey(KEY_DOWN);
    int last = -1;
    for (int i = 0; i < 2 * NumControlsEntries && ControlsRow != ControlsBack; i++) {
        Frame(200);
        ASSERT_GT(ControlsRow, last);
        last = ControlsRow;
        EXPECT_GE(MarkerY(), FirstRowY) << int(ControlsRow);
        EXPECT_LE(MarkerY(), LastRowY) << int(ControlsRow);
        EXPECT_FALSE(TextOf(LabelX, MarkerY()).empty()) << int(ControlsRow);
        // Never a row below the board's last.
        EXPECT_EQ(TextOf(LabelX, LastRowY + 20), "");
    }
    headless::HoldKey(KEY_DOWN, false);
    ASSERT_EQ(ControlsRow, ControlsBack);
    Frame(200);
    EXPECT_EQ(MarkerY(), LastRowY);
    EXPECT_EQ(TextOf(LabelX, LastRowY), "Back");
    EXPECT_EQ(TextOf(LabelX, LastRowY - 20), "Reset to defaults");
    EXPECT_EQ(TextOf(LabelX, LastRowY - 40), "Items: throw away");
    // Back up to the top: the list follows.
    GoTo(0);
    EXPECT_EQ(ControlsScroll, 0);
    EXPECT_EQ(MarkerY(), FirstRowY);
    EXPECT_EQ(TextOf(LabelX, FirstRowY), "Walk forward");
}

TEST_F(ControlsScreen, TextsInBothLanguages)
{
    struct Language {
        uint8_t lang;
        const char *optionsRow, *lookRow, *heading, *first, *waiting, *unbound, *reset, *back;
    };
    const Language languages[] = {
        {2, "Controls", "Look speed (pad): 300\xC2\xB0/s", "Controls", "Walk forward", Waiting, "(none)",
         "Reset to defaults", "Back"},
        {1, "Comandi", "Velocit\xC3\xA0 visuale (pad): 300\xC2\xB0/s", "Comandi", "Cammina avanti",
         "Premi un tasto o un pulsante\xE2\x80\xA6", "(nessuno)", "Ripristina predefiniti", "Indietro"},
    };
    BindPad(ACT_JUMP, PadNone); // moved away: the red "(none)"
    for (const Language& l : languages) {
        SCOPED_TRACE(l.first);
        ChangeScreen(STATE_START_MENU);
        SetStartMenuEntry(1);
        SetLanguage(l.lang);
        OpenControls();
        EXPECT_TRUE(HasText(l.heading));
        EXPECT_EQ(TextOf(LabelX, FirstRowY), l.first);
        EXPECT_EQ(TextOf(PadX, RowOf(ACT_JUMP)), l.unbound);
        EXPECT_EQ(TextOf(PadX, RowOf(ACT_HOTBAR1)), "\xE2\x80\x93");
        Press(KEY_RETURN);
        EXPECT_EQ(TextOf(KeyX, FirstRowY), l.waiting);
        Press(KEY_ESCAPE);
        GoTo(ControlsBack);
        EXPECT_EQ(TextOf(LabelX, MarkerY()), l.back);
        EXPECT_EQ(TextOf(LabelX, MarkerY() - 20), l.reset);
        Press(KEY_ESCAPE);
        ASSERT_EQ(State, STATE_OPTIONS);
        EXPECT_TRUE(HasText(l.optionsRow));
        EXPECT_TRUE(HasText(l.lookRow));
    }
}

TEST_F(ControlsScreen, LookSpeedStepsAsTheMouseSensitivityDoes)
{
    Tap(KEY_DOWN, 200);
    Tap(KEY_RETURN, 200);
    Tap(KEY_UP, 200);
    Tap(KEY_UP, 200);
    ASSERT_EQ(Options, OptionLookRow);
    ASSERT_EQ(LookStep, DefaultLookStep);
    struct Step {
        int key;
        uint8_t step;
    };
    // Return goes up and wraps; Left and Right stop at the ends.
    const Step steps[] = {{KEY_RETURN, 3}, {KEY_RIGHT, 4}, {KEY_RIGHT, 4}, {KEY_RETURN, 0}, {KEY_LEFT, 0},
                          {KEY_D, 1}, {KEY_A, 0}};
    for (const Step& s : steps) {
        Tap(s.key, 200);
        EXPECT_EQ(LookStep, s.step) << s.key;
    }
    Frame();
    EXPECT_TRUE(HasText("Look speed (pad): 150\xC2\xB0/s"));
    EXPECT_NE(OptionsFile().find("pad_look=0"), std::string::npos) << OptionsFile();
}

// A key rebound on the screen is the one that acts in play.
class ControlsInPlay : public PlayingTest {};

TEST_F(ControlsInPlay, AReboundKeyWalksAndTheOldOneDoesNot)
{
    ChangeScreen(STATE_CONTROLS);
    OpenControlsMenu();
    Frame(200);
    Tap(KEY_RETURN, 200);  // Walk forward
    Frame(200);
    Tap(KEY_T, 200);
    Frame(200);
    ASSERT_EQ(KeyBindings[ACT_FORWARD], KEY_T);
    ChangeScreen(STATE_PLAYING);
    Frame();
    const float z = zTransCamera;
    Hold(KEY_W, 500);
    EXPECT_EQ(zTransCamera, z);
    Hold(KEY_T, 500);
    EXPECT_GT(zTransCamera, z + 1.0f);
}
