#include "game/movement.h"

#include <cmath>

#include "core/blocks.h"
#include "core/state.h"
#include "core/world.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

namespace {
struct BodyState {
    float Acc = 0;
    float xTransTmp = 0;
    float yTransTmp = 0;
    float zTransTmp = 0;
    // 1 while the body falls or rises: `IsFalling` elsewhere.
    uint8_t Falling = 0;
    uint8_t IfSpace = 0;
    uint8_t CanSpace = 1;
    int32_t tJump = 0;
    float Tmp = 0;
    float Jump = 0;
    float Box[12][3] = {};
    float CubeBox[12][3] = {};
};
BodyState body;
} // namespace
const float& Acc = body.Acc;
const float& xTransTmp = body.xTransTmp;
const float& yTransTmp = body.yTransTmp;
const float& zTransTmp = body.zTransTmp;
const uint8_t& IfSpace = body.IfSpace;
const uint8_t& CanSpace = body.CanSpace;
const int32_t& tJump = body.tJump;
const float& Tmp = body.Tmp;
const float& Jump = body.Jump;
const float (&Box)[12][3] = body.Box;
const float (&CubeBox)[12][3] = body.CubeBox;
const uint8_t& IsFalling = body.Falling;

void ResetMovementState()
{
    body = BodyState{};
}

void ConvertJumpClock() { body.tJump = fTime - body.tJump; }

void StartFalling()
{
    body.Falling = 1;
    body.tJump = fTime;
    body.Tmp = yTransCamera;
}

void StopFalling()
{
    body.Falling = 0;
    body.IfSpace = 0;
}

namespace {

constexpr int PartialSteps = 10;   // a blocked step retries 1/2, 1/4 ... 1/20 of itself
constexpr int SearchSteps = 200;   // how far landing and ceiling look for free space

// Box: three heights (head, waist, feet) of four corners each.
constexpr float BoxHeights[3] = {0.35f, -0.4f, -1.4f};
constexpr float BoxCorners[4][2] = {{-0.35f, 0.35f}, {0.35f, 0.35f}, {0.35f, -0.35f}, {-0.35f, -0.35f}};

// One axis of a move: the whole step, else the largest fraction of it that
// fits, else none.
// The eye moved along x (or z) to `to`, the other coordinates kept.
void PlaceAlong(bool alongX, float to)
{
    if (alongX) PlaceCamera(to, yTransCamera, zTransCamera);
    else PlaceCamera(xTransCamera, yTransCamera, to);
}

void MoveAxis(bool alongX, float saved, float step)
{
    PlaceAlong(alongX, saved + step);
    if (IsColliding() == 0) return;
    for (int i = 1; i <= PartialSteps; i++) {
        PlaceAlong(alongX, saved + step / static_cast<float>(2 * i));
        if (IsColliding() == 0) return;
    }
    PlaceAlong(alongX, saved);
}

// One move: z first, then x, each component computed in double.
void Move(double z, double x)
{
    MoveAxis(false, body.zTransTmp, static_cast<float>(z));
    MoveAxis(true, body.xTransTmp, static_cast<float>(x));
}

} // namespace

// The first cell around (ix, iy, iz) that holds the point, x outermost and
// z innermost; rows outside the world are never candidates.
static void FindCell(const float point[3], int ix, int iy, int iz, float found[3])
{
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -2; dy <= 1; dy++) {
            const int y = iy + dy;
            if (y < 0 || y >= WorldSizeY) continue;
            for (int dz = -1; dz <= 1; dz++) {
                const float cell[3] = {static_cast<float>(ix + dx), static_cast<float>(y), static_cast<float>(iz + dz)};
                PointInCube(point, cell, found);
                if (found[1] >= 0.0f) return;
            }
        }
    found[0] = found[1] = found[2] = -1.0f;
}

void PointInCube(const float p[3], const float c[3], float out[3])
{
    for (int a = 0; a < 3; a++) {
        if (p[a] < c[a] - 0.5f || p[a] > c[a] + 0.5f) {
            out[0] = out[1] = out[2] = -1.0f;
            return;
        }
    }
    out[0] = c[0], out[1] = c[1], out[2] = c[2];
}

uint8_t IsColliding()
{
    const float X = xTransCamera, Y = yTransCamera, Z = zTransCamera;
    for (int h = 0; h < 3; h++)
        for (int c = 0; c < 4; c++) {
            float* point = body.Box[4 * h + c];
            point[0] = X + BoxCorners[c][0];
            point[1] = Y + BoxHeights[h];
            point[2] = Z + BoxCorners[c][1];
        }

    const int ix = static_cast<int>(X), iy = static_cast<int>(Y), iz = static_cast<int>(Z);
    for (int i = 0; i < 12; i++) FindCell(body.Box[i], ix, iy, iz, body.CubeBox[i]);

    for (int i = 0; i < 12; i++) {
        const int y = static_cast<int>(body.CubeBox[i][1]);
        if (body.CubeBox[i][1] < 0.0f || y >= WorldSizeY) continue;
        const uint8_t value = CellAt(static_cast<int>(body.CubeBox[i][0]), y, static_cast<int>(body.CubeBox[i][2])).BlockValue;
        if (Blocks[value].Collides != 0) return 1;
    }
    return 0;
}

void MovePlayer()
{
    const bool w = ActionHeld(ACT_FORWARD), s = ActionHeld(ACT_BACK), a = ActionHeld(ACT_LEFT),
               d = ActionHeld(ACT_RIGHT);
    body.Acc = ActionHeld(ACT_RUN) ? static_cast<float>(lTime) * 1.5f : static_cast<float>(lTime) * 1.1f;
    if ((w || s) && (a || d)) body.Acc *= 0.5f;
    body.xTransTmp = xTransCamera, body.yTransTmp = yTransCamera, body.zTransTmp = zTransCamera;

    const double step = 0.004 * body.Acc;
    const long double yaw = xzRotCamera;
    const double sine = static_cast<double>(std::sin(yaw)), cosine = static_cast<double>(std::cos(yaw));
    if (w && !s) Move(cosine * step, sine * step);
    if (s && !w) Move(-cosine * step, -sine * step);
    body.xTransTmp = xTransCamera, body.zTransTmp = zTransCamera;
    if (a && !d) Move(sine * step, -cosine * step);
    if (d && !a) Move(-sine * step, cosine * step);

    PlaceCamera(FoldPosition(xTransCamera), yTransCamera, FoldPosition(zTransCamera));
}

void ApplyGravity()
{
    if (ActionHeld(ACT_JUMP) && IsFalling == 0 && body.CanSpace == 1) body.IfSpace = 1;
    body.CanSpace = 1;
    if (IsFalling == 0) {
        body.tJump = fTime;
        body.Tmp = yTransCamera;
    }
    const double t = 4.0 * (fTime - body.tJump) / 1000.0;
    body.Jump = body.IfSpace == 1 ? static_cast<float>(1.2 * std::sqrt(t)) : static_cast<float>(-1.2 * t * t);
    body.Falling = 1;
    if (body.IfSpace == 1 && body.Jump >= 1.2f) {
        // The fall starts just below the peak.
        body.IfSpace = 0;
        body.Tmp += 1.1f;
        body.tJump = fTime;
        body.Jump = 0;
    }
    SetEyeHeight(body.Tmp + body.Jump);

    if (IsColliding() == 0) return;
    if (body.yTransTmp > yTransCamera) {
        // Landing: from just under the old height, down to the first free place above a block.
        SetEyeHeight(static_cast<float>(std::trunc(static_cast<double>(body.yTransTmp)) + 0.0001 - 0.1));
        for (int i = 0; i < SearchSteps; i++) {
            if (IsColliding() != 0) {
                SetEyeHeight(yTransCamera + 1.0f);
                break;
            }
            SetEyeHeight(yTransCamera - 1.0f);
        }
        body.Jump = 0;
        body.Falling = 0;
        body.IfSpace = 0;
    } else if (yTransCamera > body.yTransTmp) {
        // A ceiling: back up to just under it.
        SetEyeHeight(static_cast<float>(std::trunc(static_cast<double>(body.yTransTmp)) + 0.1001 + 0.9));
        for (int i = 0; i < SearchSteps; i++) {
            if (IsColliding() != 0) {
                SetEyeHeight(yTransCamera - 1.0f);
                break;
            }
            SetEyeHeight(yTransCamera + 1.0f);
        }
        body.Jump = 0;
        body.IfSpace = 0;
        body.Falling = 0;
        body.CanSpace = 0;
    }
}

void SetJumpClock(int32_t start) { body.tJump = start; }
void SetCanJump(uint8_t can) { body.CanSpace = can; }
