// The playing state on a small hand-built world, driven through the frame
// loop: a floor whose top is layer 99 over x and z 480..520, the player
// standing on it at (500.5, 100.9001, 500.5) looking north and level, the
// overlay on, the debug lines and recipe panel off, every toggle's gate
// open, day time 180. The first frame in play has run.
#pragma once
#include <cstdint>

#include "tests/harness.h"

class PlayingTest : public GameTest {
protected:
    void SetUp() override { StartPlaying(); }
    // The set-up above with a floor of `floor` (gabbro by default); tests
    // change what they need before calling it.
    void StartPlaying(uint8_t floor = 7);
    // A key held over several frames of `step` ms.
    void Hold(int key, int32_t ms, int32_t step = 16);
};
