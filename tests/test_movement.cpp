// The player's body on small hand-built worlds, stepped directly with
// scripted keys and clock: walking, running, sliding along walls, the wrap,
// jumping, landing, ceilings and what the body passes through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "game/input.h"
#include "game/movement.h"
#include "platform/platform.h"
#include "tests/worldgen_fixture.h"

namespace {

constexpr float Standing = 100.9001f; // the eye on a floor whose top layer is 99

class Body : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FreshGrid());
        FillBox(480, 520, 95, 99, 480, 520, {ID_GABBRO, 0});
        PlaceCamera(500.5f, Standing, 500.5f);
        TurnCamera(0.0f, 0.0f);
        StopFalling();
        SetCanJump(1);
        SetJumpClock(0);
        SetGameClock(1000);
        ReleaseKeys();
    }
    void TearDown() override { ReleaseKeys(); }
    static void ReleaseKeys()
    {
        for (int key = 0; key < 256; key++) SetKeyReading(key, 0);
    }
    static void Hold(std::initializer_list<int> keys, bool held = true)
    {
        for (int key : keys) SetKeyReading(key, held ? 0x80 : 0);
    }
    // One playing frame of the body: the moves, then gravity.
    static void Step(int32_t ms)
    {
        SetGameClock(fTime + ms, ms);
        MovePlayer();
        ApplyGravity();
    }
    static void StepFor(int32_t ms, int32_t step = 10)
    {
        for (int32_t t = 0; t < ms; t += step) Step(step);
    }
};

TEST_F(Body, HeldKeysGiveTheirDistancesInASecond)
{
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        float dx, dz;
    } cases[] = {
        {"W", {KEY_W}, 0.0f, 4.4f},
        {"S", {KEY_S}, 0.0f, -4.4f},
        {"W and S cancel", {KEY_W, KEY_S}, 0.0f, 0.0f},
        {"A", {KEY_A}, -4.4f, 0.0f},
        {"D", {KEY_D}, 4.4f, 0.0f},
        {"A and D cancel", {KEY_A, KEY_D}, 0.0f, 0.0f},
        {"W and A, each half", {KEY_W, KEY_A}, -2.2f, 2.2f},
        {"S and D, each half", {KEY_S, KEY_D}, 2.2f, -2.2f},
        {"W, S and D: only the strafe, still halved", {KEY_W, KEY_S, KEY_D}, 2.2f, 0.0f},
        {"running", {KEY_Q, KEY_W}, 0.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        Hold(c.keys);
        StepFor(1000);
        EXPECT_NEAR(xTransCamera - 500.5f, c.dx, 1e-3) << c.name;
        EXPECT_NEAR(zTransCamera - 500.5f, c.dz, 1e-3) << c.name;
        EXPECT_NEAR(yTransCamera, Standing, 0.01f) << c.name << ": left the floor";
        TearDown();
    }
}

TEST_F(Body, FrameTimeZeroMovesNothing)
{
    Hold({KEY_W, KEY_D, KEY_Q});
    for (int i = 0; i < 10; i++) Step(0);
    EXPECT_EQ(xTransCamera, 500.5f);
    EXPECT_EQ(zTransCamera, 500.5f);
}

TEST_F(Body, AWallAt45DegreesKeepsTheComponentAlongIt)
{
    // A wall filling the plane x = 502 over the floor; facing +x +z.
    FillBox(502, 502, 100, 103, 480, 520, {ID_GABBRO, 0});
    TurnCamera(0.78539819f, yRotCamera);
    const double s = 0.004 * (100 * 1.1f);
    const float dz = static_cast<float>(std::cos(static_cast<long double>(xzRotCamera)) * s);
    const float dx = static_cast<float>(std::sin(static_cast<long double>(xzRotCamera)) * s);

    // From x 501: the whole step would reach 501.31 and half of it 501.16,
    // past 501.15 where the body touches the wall; a quarter fits.
    PlaceCamera(501.0f, yTransCamera, zTransCamera);
    Hold({KEY_W});
    Step(100);
    EXPECT_EQ(zTransCamera, 500.5f + dz);
    EXPECT_EQ(xTransCamera, 501.0f + dx / 4.0f);

    // Against the wall no fraction fits: x stays, z still moves.
    PlaceCamera(501.15f, yTransCamera, zTransCamera);
    const float z = zTransCamera;
    Step(100);
    EXPECT_EQ(xTransCamera, 501.15f);
    EXPECT_EQ(zTransCamera, z + dz);
}

TEST_F(Body, TorchesLetTheBodyThroughGlassDoesNot)
{
    struct Case {
        uint8_t value;
        bool passes;
    } cases[] = {{ID_TORCH, true}, {ID_GLASS, false}, {ID_GABBRO, false}};
    for (const Case& c : cases) {
        SetUp();
        FillBox(480, 520, 100, 101, 502, 502, {c.value, 0});
        Hold({KEY_W});
        StepFor(1000);
        if (c.passes)
            EXPECT_GT(zTransCamera, 502.5f) << int(c.value);
        else
            EXPECT_LE(zTransCamera, 501.15f) << int(c.value);
        TearDown();
    }
}

TEST_F(Body, WalkingAcrossTheSeamContinuesNearZero)
{
    FillBox(990, 1010, 95, 99, 480, 520, {ID_GABBRO, 0});
    PlaceCamera(999.9f, yTransCamera, zTransCamera);
    TurnCamera(1.5707964f, yRotCamera); // facing +x
    Hold({KEY_W});
    double travelled = 0;
    float last = xTransCamera;
    for (int i = 0; i < 20; i++) {
        Step(10);
        ASSERT_GE(xTransCamera, 0.0f);
        ASSERT_LT(xTransCamera, 1000.0f);
        double moved = xTransCamera - last;
        if (moved < -500) moved += 1000;
        EXPECT_NEAR(moved, 0.044, 1e-3) << "frame " << i;
        travelled += moved;
        last = xTransCamera;
    }
    EXPECT_LT(xTransCamera, 1.0f);
    EXPECT_NEAR(travelled, 0.88, 1e-3);
    EXPECT_NEAR(yTransCamera, Standing, 0.01f);
}

TEST_F(Body, AJumpRises1Point2In250MillisecondsAndLandsAtTheSameHeight)
{
    StepFor(50); // standing: a landing every other frame
    while (IsFalling != 0) Step(10);
    ASSERT_EQ(yTransCamera, Standing);

    Hold({KEY_SPACE});
    Step(10);
    Hold({KEY_SPACE}, false);
    ASSERT_EQ(IfSpace, 1);
    float highest = yTransCamera;
    for (int t = 10; t <= 240; t += 10) {
        Step(10);
        highest = std::max(highest, yTransCamera);
    }
    EXPECT_NEAR(highest - Standing, 1.2 * std::sqrt(0.96), 1e-4); // at 240 ms
    Step(10); // 250 ms: the peak; the fall starts 1.1 above the floor
    EXPECT_EQ(IfSpace, 0);
    EXPECT_NEAR(yTransCamera - Standing, 1.1f, 1e-4);
    int frames = 0;
    while (IsFalling != 0 || yTransCamera > Standing + 0.5f) {
        Step(10);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(yTransCamera, Standing);
}

TEST_F(Body, SpaceDoesNothingWhileFallingOrRightAfterACeiling)
{
    SetEyeHeight(110.0f);
    StartFalling();
    Hold({KEY_SPACE});
    for (int i = 0; i < 20; i++) {
        Step(10);
        EXPECT_EQ(IfSpace, 0);
    }
    while (yTransCamera != Standing) Step(10);

    // A ceiling at layer 102: the head hits it during the rise and the
    // frame after, Space still held, starts no new jump.
    Hold({KEY_SPACE}, false);
    FillBox(490, 510, 102, 102, 490, 510, {ID_GABBRO, 0});
    while (IsFalling != 0) Step(10);
    Hold({KEY_SPACE});
    Step(10);
    ASSERT_EQ(IfSpace, 1);
    while (CanSpace == 1) Step(10);
    EXPECT_EQ(IfSpace, 0);
    EXPECT_EQ(yTransCamera, 101.0001f); // the head just under the ceiling
    Step(10);
    EXPECT_EQ(IfSpace, 0);
    EXPECT_EQ(CanSpace, 1);
    Hold({KEY_SPACE}, false);
    for (int i = 0; i < 50; i++) Step(10);
    EXPECT_EQ(std::round(yTransCamera * 1e4f) / 1e4f, Standing);
}

TEST_F(Body, StandingStillStaysOnTheFloor)
{
    for (int i = 0; i < 300; i++) {
        Step(16);
        ASSERT_GT(yTransCamera, Standing - 0.01f) << "frame " << i;
        ASSERT_LE(yTransCamera, Standing) << "frame " << i;
    }
    EXPECT_EQ(xTransCamera, 500.5f);
    EXPECT_EQ(zTransCamera, 500.5f);
}

TEST_F(Body, RowsOutsideTheWorldNeverCollide)
{
    FillBox(500, 500, 0, 0, 500, 500, {ID_GABBRO, 0});
    FillBox(500, 500, 199, 199, 500, 500, {ID_GABBRO, 0});
    struct Case {
        float y;
        uint8_t colliding;
    } cases[] = {
        {-0.2f, 1},    // the head in layer 0
        {-1.0f, 0},    // every point below layer 0
        {-95.0f, 0},
        {199.6f, 1},   // the feet in layer 199
        {201.0f, 0},   // the feet at 199.6, which lies in row 200
    };
    for (const Case& c : cases) {
        PlaceCamera(500.0f, c.y, 500.0f);
        EXPECT_EQ(IsColliding(), c.colliding) << c.y;
    }
    // Below the world the fall goes on.
    PlaceCamera(300.0f, -5.0f, 300.0f);
    StartFalling();
    StepFor(200);
    EXPECT_LT(yTransCamera, -5.0f);
    EXPECT_EQ(IsFalling, 1);
}

TEST_F(Body, TheCollisionBoxAndItsCells)
{
    PlaceCamera(500.5f, Standing, 500.5f);
    EXPECT_EQ(IsColliding(), 0);
    const float expected[12][3] = {
        {500.15f, 101.2501f, 500.85f}, {500.85f, 101.2501f, 500.85f}, {500.85f, 101.2501f, 500.15f},
        {500.15f, 101.2501f, 500.15f}, {500.15f, 100.5001f, 500.85f}, {500.85f, 100.5001f, 500.85f},
        {500.85f, 100.5001f, 500.15f}, {500.15f, 100.5001f, 500.15f}, {500.15f, 99.5001f, 500.85f},
        {500.85f, 99.5001f, 500.85f},  {500.85f, 99.5001f, 500.15f},  {500.15f, 99.5001f, 500.15f}};
    for (int i = 0; i < 12; i++)
        for (int a = 0; a < 3; a++) EXPECT_NEAR(Box[i][a], expected[i][a], 1e-4) << i << "," << a;
    // Points on a shared face belong to the lower cell; the feet sit in 100.
    EXPECT_EQ(CubeBox[0][0], 500.0f);
    EXPECT_EQ(CubeBox[1][0], 501.0f);
    EXPECT_EQ(CubeBox[8][1], 100.0f);
    EXPECT_EQ(CubeBox[4][1], 101.0f);
    EXPECT_EQ(CubeBox[0][1], 101.0f);
}

} // namespace
