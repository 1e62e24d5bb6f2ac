// One press, one action: a tap shorter than a frame is still seen, a held
// pad input waits a thumb's first delay before it repeats, and a press that
// chose something is used up until it is let go.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/menus.h"
#include "app/message.h"
#include "app/session.h"
#include "core/bindings.h"
#include "core/catalogue.h"
#include "core/state.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/headless/headless_control.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"

namespace {

// A press and release between two frames of a slow machine (10 frames a
// second) reaches the game: the platform keeps the press for the next read.
TEST_F(PlayingTest, ATapBetweenTwoFramesIsSeenOnce)
{
    struct Case {
        const char* name;
        void (*tap)();
        uint8_t cell; // the hot-bar cell in hand after it
    } const cases[] = {
        {"key 3", [] { headless::TapKey(KEY_3); }, 2},
        {"key 5", [] { headless::TapKey(KEY_5); }, 4},
        {"pad shoulder right", [] { headless::TapPadButton(PAD_RIGHTSHOULDER); }, 5},
        {"pad shoulder left", [] { headless::TapPadButton(PAD_LEFTSHOULDER); }, 4},
    };
    headless::PlugPad();
    FramesFor(400, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        Frame(100);
        EXPECT_EQ(SelectedCell, c.cell);
        FramesFor(300, 100); // nothing more from the same tap
        EXPECT_EQ(SelectedCell, c.cell);
    }
}

// How one press of a given length acts: a pad input held past a thumb's
// press (150-300 ms) still acts once, and repeats only after 400 ms, while
// a key keeps the menus' pace of today (175 ms).
class OnePress : public PlayingTest {
protected:
    void SetUp() override
    {
        PlayingTest::SetUp();
        headless::PlugPad();
        FramesFor(400);
    }
    // The input held for `ms` in frames of 16 ms, then let go and a frame.
    void HoldPad(int button, int32_t ms)
    {
        headless::HoldPadButton(button);
        FramesFor(ms);
        headless::HoldPadButton(button, false);
        Frame();
    }
    void HoldKeyFor(int key, int32_t ms)
    {
        headless::HoldKey(key);
        FramesFor(ms);
        headless::HoldKey(key, false);
        Frame();
    }
    void ToPauseMenu()
    {
        Frame();
        HoldKeyFor(KEY_ESCAPE, 100);
        ASSERT_EQ(State, STATE_PAUSE);
        FramesFor(300);
    }
};

TEST_F(OnePress, AHeldPadInputWaitsAThumbsFirstDelayAKeyKeepsItsPace)
{
    struct Case {
        const char* name;
        bool pad;
        int input;
        int32_t ms;
        int rows; // pause-menu rows moved down from "Continue"
    } const cases[] = {
        {"d-pad 0.25 s", true, PAD_DPDOWN, 250, 1},
        {"d-pad 0.39 s", true, PAD_DPDOWN, 390, 1},
        {"d-pad 0.45 s", true, PAD_DPDOWN, 450, 2},
        {"Down key 0.25 s", false, KEY_DOWN, 250, 2},
        {"Down key 0.1 s", false, KEY_DOWN, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ToPauseMenu());
        ASSERT_EQ(Pause, 1);
        if (c.pad)
            HoldPad(c.input, c.ms);
        else
            HoldKeyFor(c.input, c.ms);
        EXPECT_EQ(Pause, 1 + c.rows);
        // Back to play for the next case.
        SetPauseEntry(1);
        HoldKeyFor(KEY_ESCAPE, 100);
        ASSERT_EQ(State, STATE_PLAYING);
        FramesFor(300);
    }
}

TEST_F(OnePress, AShoulderHeldLikeAThumbStepsOneCell)
{
    SelectCell(0);
    HoldPad(PAD_RIGHTSHOULDER, 200);
    EXPECT_EQ(SelectedCell, 1);
    HoldPad(PAD_RIGHTSHOULDER, 300);
    EXPECT_EQ(SelectedCell, 2);
    FramesFor(200);
    HoldPad(PAD_RIGHTSHOULDER, 600); // held past the first delay: it repeats
    EXPECT_GE(SelectedCell, 4);
}

// The press that chose "Continue" does not also jump, with A (the pad's
// jump) or with Return when jump is moved onto it.
TEST_F(OnePress, ThePressThatContinuesDoesNotJump)
{
    struct Case {
        const char* name;
        bool pad;
    } const cases[] = {{"A", true}, {"Return bound to jump", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.pad) BindKey(ACT_JUMP, KEY_RETURN);
        ASSERT_NO_FATAL_FAILURE(ToPauseMenu());
        const float y = yTransCamera;
        if (c.pad)
            headless::HoldPadButton(PAD_A);
        else
            headless::HoldKey(KEY_RETURN);
        FramesFor(250);
        EXPECT_EQ(State, STATE_PLAYING);
        EXPECT_FLOAT_EQ(yTransCamera, y) << "no jump while the press is held";
        headless::HoldPadButton(PAD_A, false);
        headless::HoldKey(KEY_RETURN, false);
        FramesFor(100);
        // Pressed again, it jumps.
        if (c.pad)
            HoldPad(PAD_A, 100);
        else
            HoldKeyFor(KEY_RETURN, 100);
        EXPECT_GT(yTransCamera, y) << "a new press jumps";
        FramesFor(1500); // landed
    }
}

// The trigger that placed a chest does not open it while held; let go and
// pressed again, it does.
TEST_F(OnePress, TheTriggerThatPlacedAChestDoesNotOpenIt)
{
    SetCell(0, _INVENTORY{ID_CHEST, 0, 2});
    SelectCell(0);
    TurnCamera(xzRotCamera, -0.6f); // the floor ahead
    Frame();
    headless::SetPadAxis(PAD_LEFTTRIGGER, 32767);
    FramesFor(300);
    EXPECT_EQ(NumOfChests, 1) << "the chest was placed";
    EXPECT_EQ(State, STATE_PLAYING) << "and not opened by the same press";
    headless::SetPadAxis(PAD_LEFTTRIGGER, 0);
    FramesFor(100);
    headless::SetPadAxis(PAD_LEFTTRIGGER, 32767);
    FramesFor(100);
    headless::SetPadAxis(PAD_LEFTTRIGGER, 0);
    EXPECT_EQ(State, STATE_CHEST) << "a new press opens it";
}

// Back on the pad throws a stack away only held 0.6 s, the cell showing the
// hold; a shorter press destroys nothing, a long one only one stack. The
// keyboard's Delete acts at once as before.
TEST_F(OnePress, ThrowingAStackAwayWithThePadTakesAHold)
{
    for (int i = 0; i < 36; i++) SetCell(i, _INVENTORY{0, 0, 0});
    SetCell(0, _INVENTORY{ID_TORCH, 0, 10});
    SetCell(1, _INVENTORY{ID_DIRT, 0, 5});
    SelectCell(0);
    HoldKeyFor(KEY_I, 100);
    ASSERT_EQ(State, STATE_INVENTORY);
    ASSERT_EQ(Inventory, 0);
    FramesFor(300);
    headless::HoldPadButton(PAD_BACK);
    FramesFor(300);
    EXPECT_GT(ThrowHold, 100) << "the hold shows, half way";
    EXPECT_LT(ThrowHold, 160);
    headless::HoldPadButton(PAD_BACK, false);
    Frame();
    EXPECT_EQ(Cells[0].Quantity, 10) << "a press of 0.3 s destroys nothing";
    EXPECT_EQ(ThrowHold, 0);
    headless::HoldPadButton(PAD_BACK);
    FramesFor(2000);
    headless::HoldPadButton(PAD_BACK, false);
    Frame();
    EXPECT_EQ(Cells[0].BlockValue, 0) << "held 0.6 s and more, the stack is thrown away";
    EXPECT_EQ(Cells[1].Quantity, 5) << "and only that one";
    SetItemCursor(1);
    FramesFor(300);
    HoldKeyFor(KEY_DELETE, 50);
    EXPECT_EQ(Cells[1].BlockValue, 0) << "Delete on the keyboard acts at once";
}

constexpr int KeyP = 25; // the scan code of P

// Esc and Start pause in play whatever else is bound: pause moved to P
// leaves Esc pausing, Start bound to jump still pauses.
TEST_F(OnePress, EscAndStartAlwaysPause)
{
    struct Case {
        const char* name;
        void (*bind)();
        bool pad;
        int input;
    } const cases[] = {
        {"pause on P, Esc", [] { BindKey(ACT_PAUSE, KeyP); }, false, KEY_ESCAPE},
        {"pause on P, P", [] { BindKey(ACT_PAUSE, KeyP); }, false, KeyP},
        {"Start bound to jump", [] { BindPad(ACT_JUMP, static_cast<uint8_t>(1 + PAD_START)); }, true, PAD_START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.bind();
        ASSERT_EQ(State, STATE_PLAYING);
        if (c.pad)
            HoldPad(c.input, 100);
        else
            HoldKeyFor(c.input, 100);
        EXPECT_EQ(State, STATE_PAUSE);
        HoldKeyFor(KEY_RETURN, 100); // Continue
        ASSERT_EQ(State, STATE_PLAYING);
        FramesFor(1500);
    }
}

// Left Alt + Enter is the window's fullscreen chord only while no action is
// on left Alt: with run moved there, a running jump on Enter stays a jump.
TEST_F(OnePress, AltEnterIsTheWindowsOnlyWhileLeftAltIsFree)
{
    Frame();
    EXPECT_TRUE(headless::AltEnterOn());
    BindKey(ACT_RUN, KEY_LALT);
    Frame();
    EXPECT_FALSE(headless::AltEnterOn());
    ResetBindings();
    Frame();
    EXPECT_TRUE(headless::AltEnterOn());
}

// A message to a player with a pad (here: a slot that is a folder) is
// drawn in the game's window, the window goes on drawing, and A, B,
// Return or Esc close it, back on the screen under it; the press that
// closed it does nothing more there. Without a pad it is the desktop's box.
TEST_F(GameTest, AMessageToAPadPlayerIsAnsweredWithThePad)
{
    struct Case {
        const char* name;
        bool pad;
        void (*close)();
    } const cases[] = {
        {"A", true, [] { headless::HoldPadButton(PAD_A); }},
        {"B", true, [] { headless::HoldPadButton(PAD_B); }},
        {"Return", true, [] { headless::HoldKey(KEY_RETURN); }},
        {"Esc", true, [] { headless::HoldKey(KEY_ESCAPE); }},
        {"no pad: the desktop's box", false, nullptr},
    };
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(mkdir(dir_.File("Mondo1.data").c_str(), 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::PlugPad(c.pad);
        ChangeScreen(STATE_WORLD_SLOTS);
        SetWorldSlot(1);
        FramesFor(300);
        Tap(KEY_RETURN, 200);
        EXPECT_EQ(State, STATE_WORLD_SLOTS);
        if (!c.pad) {
            ASSERT_EQ(headless::MessageBoxes().size(), 1u);
            EXPECT_FALSE(MessageShown());
            continue;
        }
        EXPECT_TRUE(headless::MessageBoxes().empty());
        ASSERT_TRUE(MessageShown());
        FramesFor(500);
        ASSERT_TRUE(MessageShown()) << "it waits for an answer";
        EXPECT_TRUE(HasText("OK"));
        bool reason = false;
        for (const std::string& text : headless::Texts()) reason = reason || text.find("cartella") != std::string::npos;
        EXPECT_TRUE(reason) << "the reason is on the board";
        c.close();
        Frame(200);
        headless::HoldPadButton(PAD_A, false);
        headless::HoldPadButton(PAD_B, false);
        headless::HoldKey(KEY_RETURN, false);
        headless::HoldKey(KEY_ESCAPE, false);
        EXPECT_FALSE(MessageShown());
        Frame();
        EXPECT_EQ(State, STATE_WORLD_SLOTS) << "the closing press did not also act on the slot screen";
        EXPECT_FALSE(HasText("OK"));
    }
}

} // namespace
