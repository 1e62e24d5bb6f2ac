// The opt-in frame watch the soak test reads: slow frames are reported,
// frames that ran a long operation or showed the progress screen are not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/framewatch.h"
#include "app/session.h"
#include "core/state.h"
#include "platform/headless/headless_control.h"
#include "app/menus.h"

namespace {

struct WatchedFrame {
    const char* name;
    uint8_t stateBefore, stateAfter;
    int32_t ms;
    bool longWork;
    uint8_t save, init;
    const char* expected;  // a line the frame must report, or null
    bool slow;             // whether it is reported as a slow frame
};

// Runs one frame of `ms` through the watch and returns what it wrote.
std::string Watch(const WatchedFrame& f)
{
    ChangeScreen(f.stateBefore);
    SetSaving(f.save != 0);
    SetNewGameRunning(f.init != 0);
    testing::internal::CaptureStderr();
    FrameWatchBeginFrame();
    if (f.longWork) {
        ChangeScreen(STATE_PROGRESS);
        FrameWatchLongWork();
    }
    headless::AdvanceClock(f.ms);
    ChangeScreen(f.stateAfter);
    FrameWatchEndFrame();
    SetSaving(false);
    SetNewGameRunning(false);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(FrameWatch, ReportsSlowFramesButNotLongOperations)
{
    headless::Reset();
    setenv("QUARROW_FRAME_WATCH", "1", 1);
    FrameWatchStart();
    const WatchedFrame frames[] = {
        {"slow play", STATE_PLAYING, STATE_PLAYING, 1500, false, 0, 0,
         "frame-watch: slow frame 1500 ms in state 4", true},
        {"one second is not slow", STATE_PAUSE, STATE_PAUSE, 1000, false, 0, 0, nullptr, false},
        {"a save", STATE_PAUSE, STATE_PAUSE, 4000, true, 1, 0,
         "frame-watch: long operation (save) 4000 ms, state 8 to 8", false},
        {"a new world", STATE_WORLD_SLOTS, STATE_PLAYING, 9000, true, 0, 1,
         "frame-watch: long operation (new world) 9000 ms, state 9 to 4", false},
        {"a load", STATE_WORLD_SLOTS, STATE_PLAYING, 3000, true, 0, 0,
         "frame-watch: long operation (load) begins", false},
        {"the progress screen", STATE_PROGRESS, STATE_PROGRESS, 2000, false, 0, 0, nullptr, false},
        {"a change of screen", STATE_PLAYING, STATE_INVENTORY, 20, false, 0, 0, "frame-watch: state 10", false},
    };
    for (const WatchedFrame& f : frames) {
        SCOPED_TRACE(f.name);
        const std::string out = Watch(f);
        if (f.expected != nullptr) {
            EXPECT_NE(out.find(f.expected), std::string::npos) << out;
        }
        EXPECT_EQ(out.find("slow frame") != std::string::npos, f.slow) << out;
    }
    unsetenv("QUARROW_FRAME_WATCH");
    FrameWatchStart();
    EXPECT_EQ(Watch(frames[0]), "");
}
