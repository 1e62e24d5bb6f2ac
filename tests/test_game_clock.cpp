// The game's clock through the frame loop: a stall (the process stopped, a
// swapping machine, a suspend the clock sees) or a clock that leaps forward
// freezes the world for that time instead of running the fall, the walk and
// the day over it; a clock that steps back does not stop the game's.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "game/input.h"
#include "game/movement.h"
#include "tests/play_fixture.h"
#include "worldgen/daycycle.h"

namespace {

class GameClock : public PlayingTest {};

constexpr int32_t Stall = 4000, ThreeDays = 3 * 24 * 3600 * 1000;

TEST_F(GameClock, AStallOrAClockLeapFreezesTheWorldForThatTime)
{
    struct Case {
        const char* name;
        int32_t leap;
        bool falling;
    } cases[] = {
        {"a 4 s stall, standing", Stall, false},
        {"a 4 s stall, falling", Stall, true},
        {"a clock leaping 3 days, standing", ThreeDays, false},
        {"a clock leaping 3 days, falling", ThreeDays, true},
    };
    auto drop = [](int32_t ms) { return 1.2 * std::pow(4.0 * ms / 1000.0, 2.0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying();
        if (c.falling) {
            // From the top of the world, stopped halfway down to the floor.
            SetEyeHeight(190.0f);
            StopFalling(); // the fall begins there
            FramesFor(1200);
            ASSERT_EQ(IsFalling, 1) << yTransCamera;
            ASSERT_GT(yTransCamera, 130.0f);
            ASSERT_LT(yTransCamera, 170.0f);
        }
        const float x = xTransCamera, y = yTransCamera, z = zTransCamera;
        const int32_t fallen = fTime - tJump, clock = fTime;
        const int32_t dayBefore = DayTime * 240 + SubDayTime;
        headless::HoldKey(KEY_W); // walking into the stall, too
        Frame(c.leap);
        headless::HoldKey(KEY_W, false);
        ASSERT_EQ(State, STATE_PLAYING);
        // The day ran on by one step, not by the leap (240 parts of 3.75 s).
        EXPECT_LE((DayTime * 240 + SubDayTime - dayBefore + 240 * 240) % (240 * 240), MaxGameStep * 240 / 3750 + 1);
        EXPECT_EQ(fTime - clock, MaxGameStep) << "the game's clock took the whole leap";
        // One step of the walk, at most, and of the fall.
        EXPECT_NEAR(zTransCamera - z, 0.004 * 1.1 * MaxGameStep, 1e-3);
        EXPECT_EQ(xTransCamera, x);
        if (c.falling) EXPECT_NEAR(y - yTransCamera, drop(fallen + MaxGameStep) - drop(fallen), 1e-2);
        else EXPECT_EQ(yTransCamera, y);
        // The fall goes on to the floor, where it would have led.
        FramesFor(3000);
        EXPECT_EQ(State, STATE_PLAYING) << "the player died";
        EXPECT_EQ(yTransCamera, 100.9001f);
        TearDown();
    }
}

TEST_F(GameClock, AClockThatStepsBackStopsTheGameForOneStepOnly)
{
    const int32_t clock = fTime;
    headless::SetClock(headless::Clock() - 60000);
    Frame(16);
    EXPECT_EQ(fTime, clock) << "the game's clock went back";
    EXPECT_EQ(lTime, 0);
    // Play goes on at its pace from there: walking moves, and the clock
    // counts on from where it stood.
    const float z = zTransCamera;
    Hold(KEY_W, 160);
    EXPECT_EQ(fTime, clock + 160);
    EXPECT_NEAR(zTransCamera - z, 0.004 * 1.1 * 160, 1e-3);
}

} // namespace
