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
    IfFirstTime = 0;
    FillBox(480, 520, 95, 99, 480, 520, {floor, 0});
    xTransCamera = 500.5f, yTransCamera = 100.9001f, zTransCamera = 500.5f;
    xzRotCamera = yRotCamera = 0.0f;
    StopFalling();
    CanSpace = 1;
    tJump = 0;
    DayTime = 180;
    TimeLuminance = DayLuminance(DayTime);
    DrawSprite = 1;
    Debug = IsRecipe = 0;
    SelectedCell = 0;
    SelectedRecipe = 0;
    CreateProj = 1;
    CDelay = F5Delay = SDelay = F3Delay = RDelay = 0;
    ChangeScreen(STATE_PLAYING);
    Frame(); // the first frame in play ignores earlier mouse motion
}

void PlayingTest::Hold(int key, int32_t ms, int32_t step)
{
    headless::HoldKey(key);
    FramesFor(ms, step);
    headless::HoldKey(key, false);
}
