/*
 * Builds the playing fixture. It starts the game, makes a fresh grid and mesh, lays the floor,
 * places and levels the camera, sets day time and its light, opens the toggles and switches to
 * playing, then runs one frame. Hold keeps a key down through FramesFor and releases it after.
 */
#include "tests/play_fixture.h"

#include "core/state.h"
#include "game/movement.h"
#include "game/playing.h"
#include "render/geometry.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/daycycle.h"

void PlayingTest::StartPlaying(uint8_t floor)
{
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    ASSERT_TRUE(FreshGrid());
    ASSERT_EQ(InitMesh(), 0);
    NoteWorldGridMade();
    FillBox(480, 520, 95, 99, 480, 520, {floor, 0});
    PlaceCamera(500.5f, 100.9001f, 500.5f);
    TurnCamera(0.0f, 0.0f);
    StopFalling();
    SetCanJump(1);
    SetJumpClock(0);
    SetDayTime(180, SubDayTime);
    // Light is taken from the day time just set.
    SetTimeLuminance(DayLuminance(DayTime));
    // The playing step as at start-up: every toggle's gate open.
    ResetPlayingState();
    ShowOverlay(1);
    ShowDebugOverlay(0);
    ShowRecipePanel(0);
    SelectCell(0);
    SetSelectedRecipe(0);
    RequestProjection();
    ChangeScreen(STATE_PLAYING);
    Frame(); // the first frame in play ignores earlier mouse motion
}

void PlayingTest::Hold(int key, int32_t ms, int32_t step)
{
    headless::HoldKey(key);
    FramesFor(ms, step);
    headless::HoldKey(key, false);
}
