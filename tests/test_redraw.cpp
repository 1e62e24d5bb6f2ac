// A game at rest draws nothing new: a screen whose picture would be the
// same is not drawn again, and play standing still draws only when the
// view, the world, the daylight or the HUD moves. The frame-rate option:
// its steps, its file line, and the same walk at any rate.
#include <string>
#include <vector>

#include "app/redraw.h"
#include "app/session.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"
#include "save/optionsfile.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "worldgen/daycycle.h"

namespace {

bool Presented(const std::vector<RecordedCall>& calls)
{
    for (const RecordedCall& c : calls)
        if (c.kind == CallKind::Present) return true;
    return false;
}

} // namespace

// --- Menus ---------------------------------------------------------------------------

class RestingMenu : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        SetLanguage(2); // English
        SetDrawEveryFrame(false);
        Frame();
        ASSERT_TRUE(Presented(lastCalls_)); // the first picture
    }
    // Frames at rest: how many of them presented a picture.
    int DrawnIn(int frames)
    {
        int drawn = 0;
        for (int i = 0; i < frames; i++) {
            Frame();
            drawn += Presented(lastCalls_) ? 1 : 0;
        }
        return drawn;
    }
};

TEST_F(RestingMenu, NothingChangedDrawsNothingAndWhatChangesDraws)
{
    EXPECT_EQ(DrawnIn(20), 0);
    EXPECT_TRUE(lastCalls_.empty()); // not even a scene begun

    // A highlight moved: drawn while the key is read and on the frame after
    // the move, with the marker on its new row; then at rest again.
    const int32_t before = headless::Presents();
    Tap(KEY_DOWN);
    Frame();
    EXPECT_TRUE(Presented(lastCalls_));
    EXPECT_EQ(MarkerY(), 300);
    EXPECT_EQ(DrawnIn(10), 1); // the frame after the key was let go
    EXPECT_EQ(DrawnIn(10), 0);
    EXPECT_GT(headless::Presents(), before);

    // The window uncovered or resized: its picture is drawn again.
    headless::LosePicture();
    Frame();
    EXPECT_TRUE(Presented(lastCalls_));
    EXPECT_EQ(DrawnIn(5), 0);
}

TEST_F(RestingMenu, TheFrameCounterChangingDraws)
{
    // The counter's first window of a second closes after about 60 frames;
    // the picture before it is a fraction of a second old.
    while (FPS == 0) {
        Frame();
        if (FPS == 0) {
            ASSERT_FALSE(Presented(lastCalls_)) << headless::Clock();
        }
    }
    Frame();
    EXPECT_TRUE(Presented(lastCalls_));
    EXPECT_TRUE(HasText("FPS: " + std::to_string(FPS)));
}

TEST_F(RestingMenu, TheTestsSwitchDrawsEveryFrame)
{
    SetDrawEveryFrame(true);
    EXPECT_EQ(DrawnIn(5), 5);
}

// --- Play ---------------------------------------------------------------------------------

class RestingPlay : public PlayingTest {
protected:
    void SetUp() override
    {
        PlayingTest::SetUp();
        SetDrawEveryFrame(false);
        Frame();
        Frame();
        ASSERT_EQ(State, STATE_PLAYING);
    }
    // Whether the next frame is drawn for a reason other than the frame
    // counter's text, which changes once a second in play too (it has a
    // test of its own).
    bool DrawsNextFrame()
    {
        const bool counterMoved = FPS != counterSeen_;
        counterSeen_ = FPS;
        Frame();
        return Presented(lastCalls_) && !counterMoved;
    }
    int DrawnIn(int frames)
    {
        int drawn = 0;
        for (int i = 0; i < frames; i++) drawn += DrawsNextFrame() ? 1 : 0;
        return drawn;
    }
    int32_t counterSeen_ = -1;
};

TEST_F(RestingPlay, StandingStillDrawsNothing)
{
    EXPECT_EQ(DrawnIn(30), 0);
    // Over three seconds, a picture a second at most: the counter's text,
    // or the second after which a picture is drawn again anyway.
    const int32_t before = headless::Presents();
    FramesFor(3000);
    EXPECT_LE(headless::Presents() - before, 4);
}

// Each change a player would see, made at rest, draws the next frame, and
// the frames after it are at rest again.
TEST_F(RestingPlay, WhatMovesInTheWorldDraws)
{
    struct Case {
        const char* name;
        void (*change)();
    } const cases[] = {
        {"the view turned", [] { headless::MoveMouse(40, 0); }},
        {"a step", [] { PlaceCamera(xTransCamera, yTransCamera, zTransCamera + 0.01f); }},
        {"a cell changed",
         [] {
             World[500][100][505] = {7, 0};
             NoteCellChanged(500, 100, 505);
         }},
        {"the daylight",
         [] {
             SetDayTime(60, 0);
             SetTimeLuminance(DayLuminance(DayTime));
         }},
        {"the hand", [] { SelectCell(3); }},
        {"the cracks", [] { SetCrackStage(2); }},
        {"the vitals",
         [] {
             const uint8_t vitals[NumVitals] = {5, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins};
             SetVitals(vitals);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(DrawnIn(5), 0);
        c.change();
        // The mouse's motion is read after its frame is drawn: it shows on
        // the next, and the one after a read with input is drawn too.
        EXPECT_GE(DrawnIn(3), 1);
        EXPECT_EQ(DrawnIn(5), 0);
    }
}

// --- The frame rate ---------------------------------------------------------------------

class FrameRateOption : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        Frame(200);
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200); // the options open on Cancel
        SetLanguage(2);       // English
        while (Options > 1) Tap(KEY_UP, 200);
        Frame();
    }
};

TEST_F(FrameRateOption, StepsOnTheOptionsScreenAndReachesThePlatform)
{
    EXPECT_TRUE(HasText("Frame rate: display's"));
    EXPECT_EQ(MarkerY(), 260);
    EXPECT_EQ(headless::FrameRate(), 0);
    const char* const shown[] = {"Frame rate: 30/s", "Frame rate: 60/s", "Frame rate: 120/s",
                                 "Frame rate: unlimited", "Frame rate: display's"};
    const int rates[] = {30, 60, 120, -1, 0};
    for (int i = 0; i < 5; i++) {
        Tap(KEY_RETURN, 200); // up, wrapping after the last
        Frame();
        EXPECT_TRUE(HasText(shown[i])) << i;
        EXPECT_EQ(headless::FrameRate(), rates[i]) << i;
    }
    Tap(KEY_LEFT, 200);
    EXPECT_EQ(FrameRateNow(), 0); // no wrap sideways
    Tap(KEY_RIGHT, 200);
    EXPECT_EQ(FrameRateNow(), 30);
    // Kept at once, and read back by the next start.
    const std::vector<uint8_t> bytes = dir_.Read(OptionsFileName);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("\nframe_rate=30\n"), std::string::npos);
}

TEST(FrameRateFile, EachStepReadsBackAndAnythingElseKeepsTheDisplays)
{
    struct Case {
        const char* line;
        int rate;
    } const cases[] = {
        {"frame_rate=0", 0},   {"frame_rate=30", 30}, {"frame_rate=60", 60},  {"frame_rate=120", 120},
        {"frame_rate=-1", -1}, {"frame_rate=45", 0},  {"frame_rate=-5", 0},   {"frame_rate=fast", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetFrameRateStep(2); // not left over
        ParseOptionsText(c.line);
        EXPECT_EQ(FrameRateNow(), c.rate);
    }
    ResetPlayerOptions();
}

// The rules are timed in milliseconds: a walk of the same length comes out
// the same at 30 frames a second as at 120.
class FrameRateWalk : public PlayingTest {
protected:
    void SetUp() override {}
    // W held for 1056 ms (32 frames of 33 ms, 132 of 8), then let go.
    void WalkAt(uint8_t rateStep, int32_t step, float& x, float& z)
    {
        StartPlaying();
        SetFrameRateStep(rateStep);
        Hold(KEY_W, 1056, step);
        FramesFor(264, step);
        x = xTransCamera;
        z = zTransCamera;
        PlayingTest::TearDown();
    }
};

TEST_F(FrameRateWalk, TheSameAtThirtyAndOneHundredTwenty)
{
    float x30 = 0, z30 = 0, x120 = 0, z120 = 0;
    WalkAt(1, 33, x30, z30);
    WalkAt(3, 8, x120, z120);
    EXPECT_GT(z30, 500.5f + 4.0f); // it walked
    EXPECT_NEAR(z30, z120, 0.02f);
    EXPECT_NEAR(x30, x120, 0.001f);
}
