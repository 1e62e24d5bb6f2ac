// The playing state through the frame loop: looking, the hot-bar and the
// toggle keys, the rendering distance, screenshots, the ways into the
// pause and inventory screens and back, death and respawn.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "game/input.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/geometry.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/daycycle.h"
#include "game/inventory.h"

namespace {

using Player = PlayingTest;

TEST_F(Player, TheMouseTurnsTheViewWithinItsLimits)
{
    headless::MoveMouse(750, 0);
    Frame();
    EXPECT_NEAR(xzRotCamera, 1.0f, 1e-6);
    EXPECT_EQ(yRotCamera, 0.0f);
    headless::MoveMouse(0, 3000); // down, far past straight down
    Frame();
    EXPECT_EQ(yRotCamera, -1.5707964f);
    headless::MoveMouse(2000, -6000);
    Frame();
    EXPECT_EQ(yRotCamera, 1.5707964f);
    EXPECT_NEAR(xzRotCamera, 1.0f + 2000.0f / 750.0f - 6.2831855f, 1e-5); // yaw wraps past pi
}

TEST_F(Player, MotionMadeOutsidePlayDoesNotTurnTheViewOnReturn)
{
    Tap(KEY_ESCAPE);
    ASSERT_EQ(State, STATE_PAUSE);
    FramesFor(300);
    Tap(KEY_RETURN); // Continue
    ASSERT_EQ(State, STATE_PLAYING);
    headless::MoveMouse(400, 0); // piled up before the first frame back in play
    Frame();
    EXPECT_EQ(xzRotCamera, 0.0f);
    headless::MoveMouse(75, 0);
    Frame();
    EXPECT_NEAR(xzRotCamera, 0.1f, 1e-6);
}

TEST_F(Player, TheHighestHotBarKeyHeldWins)
{
    headless::HoldKey(KEY_3);
    headless::HoldKey(KEY_7);
    Frame();
    EXPECT_EQ(SelectedCell, 6);
    headless::ReleaseAllKeys();
    Tap(KEY_1);
    EXPECT_EQ(SelectedCell, 0);
}

TEST_F(Player, F5CyclesTheDistanceAndTheFogFollows)
{
    const uint8_t start = RAM;
    for (int i = 1; i <= 5; i++) {
        Tap(KEY_F5);
        EXPECT_EQ(RAM, (start + i) % 5);
        Frame(); // the next frame rebuilds projection and fog
        EXPECT_EQ(::Start, 5.0f * (RAM + 2));
        FramesFor(160); // past the 150 ms gate
    }
    EXPECT_EQ(RAM, start);
    // Held, it steps once per 150 ms.
    Hold(KEY_F5, 290);
    EXPECT_EQ(RAM, (start + 2) % 5);
}

TEST_F(Player, TogglesActOncePer150MillisecondsWhileHeld)
{
    struct Case {
        int key;
        const uint8_t* flag;
    } cases[] = {{KEY_E, &DrawSprite}, {KEY_F3, &Debug}, {KEY_R, &IsRecipe}};
    for (const Case& c : cases) {
        const uint8_t before = *c.flag;
        Hold(c.key, 140);
        EXPECT_NE(*c.flag, before) << c.key;
        Hold(c.key, 32, 16);
        EXPECT_EQ(*c.flag, before) << "toggled back too soon: " << c.key;
        FramesFor(200);
    }
    // With the overlay off the frame shows the world only.
    ShowOverlay(0);
    Frame();
    for (const RecordedCall& call : lastCalls_) EXPECT_NE(call.kind, CallKind::SpriteDraw);
}

TEST_F(Player, F4WritesNumberedScreenshotsOfTheFrameBeforeItIsPresented)
{
    Hold(KEY_F4, 32);
    Frame();
    struct stat info;
    ASSERT_EQ(stat(dir_.File("Screenshots").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(dir_.Exists("Screenshots/Screenshot0.png"));
    EXPECT_TRUE(dir_.Exists("Screenshots/Screenshot1.png"));
    EXPECT_FALSE(dir_.Exists("Screenshots/Screenshot2.png"));
    // The next shot takes the next free number; it is read before the swap.
    headless::HoldKey(KEY_F4);
    Frame();
    headless::HoldKey(KEY_F4, false);
    Frame();
    bool shot = false;
    for (const RecordedCall& call : lastCalls_) {
        if (call.kind == CallKind::Screenshot) {
            shot = true;
            EXPECT_EQ(call.text, dir_.File("Screenshots/Screenshot2.png"));
        }
        if (call.kind == CallKind::Present) {
            EXPECT_TRUE(shot) << "presented before the picture was read";
        }
    }
    EXPECT_TRUE(shot);
}

TEST_F(Player, PauseAndReturnResumeAFallWhereItStopped)
{
    SetEyeHeight(140.0f);
    StopFalling(); // the fall begins at 140
    FramesFor(160);
    ASSERT_EQ(IsFalling, 1);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(State, STATE_PAUSE);
    const int32_t elapsed = tJump; // while paused it holds the fall's elapsed time
    const float y = yTransCamera;
    FramesFor(5000);
    Tap(KEY_RETURN); // Continue
    ASSERT_EQ(State, STATE_PLAYING);
    Frame(16);
    auto drop = [](int32_t t) { return 1.2 * std::pow(4.0 * t / 1000.0, 2.0); };
    EXPECT_NEAR(y - yTransCamera, drop(elapsed + 16) - drop(elapsed), 1e-3);
}

TEST_F(Player, TheInventoryScreenOpensAndClosesWithIAndEsc)
{
    SelectCell(4);
    Tap(KEY_I);
    ASSERT_EQ(State, STATE_INVENTORY);
    EXPECT_EQ(Inventory, 4);
    EXPECT_EQ(SelInventory, 255);
    Tap(KEY_I); // within the menu gate: stays
    EXPECT_EQ(State, STATE_INVENTORY);
    FramesFor(200);
    EXPECT_TRUE(HasText("Inventario"));
    Tap(KEY_I);
    EXPECT_EQ(State, STATE_PLAYING);
    FramesFor(200);
    Tap(KEY_I);
    FramesFor(200);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(State, STATE_PLAYING);
}

TEST_F(Player, FallingOutOfTheWorldKillsAtMinus100AndReturnRespawns)
{
    // Over a hole in the floor, down to the bottom of the world and beyond.
    FillBox(480, 520, 0, 99, 480, 520, {ID_AIR, 0});
    SetEyeHeight(-95.0f);
    StopFalling();
    while (State == STATE_PLAYING && yTransCamera > -100.0f) Frame();
    EXPECT_EQ(State, STATE_DEATH);
    EXPECT_LE(yTransCamera, -100.0f);
    EXPECT_EQ(IsFalling, 0);
    FramesFor(200);
    EXPECT_TRUE(HasText("Sei morto. Premi Enter per continuare . . ."));

    // Nothing anywhere in the world: the eye at 4 over the centre.
    SetCell(5, {ID_COBBLE, 0, 7});
    Tap(KEY_RETURN);
    EXPECT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(xTransCamera, 500.0f);
    EXPECT_EQ(zTransCamera, 500.0f);
    EXPECT_EQ(yTransCamera, 4.0f);
    EXPECT_EQ(Cells[5].Quantity, 7);

    // With the column's top at 64 the eye comes back at 69, looking level.
    FillBox(500, 500, 0, 64, 500, 500, {ID_GABBRO, 0});
    SetEyeHeight(-100.5f);
    StopFalling();
    Frame();
    ASSERT_EQ(State, STATE_DEATH);
    FramesFor(200);
    TurnCamera(1.0f, yRotCamera);
    Tap(KEY_RETURN);
    EXPECT_EQ(yTransCamera, 69.0f);
    EXPECT_EQ(xzRotCamera, 0.0f);
}

// The centre column dug out to the bottom: the player comes back standing
// in the middle of the nearest column that holds a block, ring by ring,
// eye 5 above its top, and does not fall to the death screen again.
TEST_F(Player, RespawnOverAnEmptyCentreTakesTheNearestFilledColumn)
{
    struct Column {
        int x, z, top;
    };
    struct Case {
        const char* what;
        std::vector<Column> columns;
        float x, y, z;
    } const cases[] = {
        {"the inner ring first", {{502, 500, 30}, {501, 501, 50}}, 501.0f, 55.0f, 501.0f},
        {"the nearest of a ring", {{502, 503, 70}, {503, 500, 20}}, 503.0f, 25.0f, 500.0f},
        {"across the seam", {{0, 500, 10}}, 0.0f, 15.0f, 500.0f},
        // A taller column beside the one chosen: the body stands clear of it.
        {"a taller neighbour", {{501, 500, 20}, {502, 500, 40}, {502, 501, 40}}, 501.0f, 25.0f, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillBox(480, 520, 0, 99, 480, 520, {ID_AIR, 0});
        for (const Column& col : c.columns) FillBox(col.x, col.x, 0, col.top, col.z, col.z, {ID_DIRT, 0});
        PlaceCamera(500.0f, -100.5f, 500.0f);
        StopFalling();
        Frame();
        ASSERT_EQ(State, STATE_DEATH);
        FramesFor(200);
        Tap(KEY_RETURN);
        ASSERT_EQ(State, STATE_PLAYING);
        EXPECT_EQ(xTransCamera, c.x);
        EXPECT_EQ(yTransCamera, c.y);
        EXPECT_EQ(zTransCamera, c.z);
        FramesFor(3000); // lands on the column and stays in play
        EXPECT_EQ(State, STATE_PLAYING);
        EXPECT_NEAR(yTransCamera, c.y - 5.0f + 1.9001f, 0.01f); // standing on the column's top
        for (const Column& col : c.columns) FillBox(col.x, col.x, 0, col.top, col.z, col.z, {ID_AIR, 0});
    }
}

TEST_F(Player, WalkingForwardCoversFourAndAHalfUnitsASecond)
{
    Hold(KEY_W, 1000);
    EXPECT_NEAR(zTransCamera - 500.5f, 4.4f, 0.1f);
    EXPECT_NEAR(xTransCamera, 500.5f, 1e-4);
    EXPECT_NEAR(yTransCamera, 100.9001f, 1e-3); // still standing on the floor
}

} // namespace
