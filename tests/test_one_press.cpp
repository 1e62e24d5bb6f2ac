// One press, one action: a tap shorter than a frame is still seen, a held
// pad input waits a thumb's first delay before it repeats, and a press that
// chose something is used up until it is let go.
#include <gtest/gtest.h>

#include <cstring>

#include "core/catalogue.h"
#include "core/state.h"
#include "game/inventory.h"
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

} // namespace
