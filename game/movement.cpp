#include "game/movement.h"

#include <cmath>

#include "core/blocks.h"
#include "core/state.h"
#include "core/world.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

float Acc = 0;
float xTransTmp = 0, yTransTmp = 0, zTransTmp = 0;
// Written here alone: elsewhere `IsFalling` is a read-only view.
static uint8_t Falling = 0;
const uint8_t& IsFalling = Falling;
uint8_t IfSpace = 0;
uint8_t CanSpace = 1;
int32_t tJump = 0;
float Tmp = 0;
float Jump = 0;
float Box[12][3];
float CubeBox[12][3];

void ResetMovementState()
{
    Acc = xTransTmp = yTransTmp = zTransTmp = Tmp = Jump = 0.0f;
    Falling = IfSpace = 0;
    CanSpace = 1;
    tJump = 0;
    for (int p = 0; p < 12; p++)
        for (int a = 0; a < 3; a++) Box[p][a] = CubeBox[p][a] = 0.0f;
}

void ConvertJumpClock() { tJump = fTime - tJump; }

void StartFalling()
{
    Falling = 1;
    tJump = fTime;
    Tmp = yTransCamera;
}

void StopFalling()
{
    Falling = 0;
    IfSpace = 0;
}

namespace {

constexpr int PartialSteps = 10;   // a blocked step retries 1/2, 1/4 ... 1/20 of itself
constexpr int SearchSteps = 200;   // how far landing and ceiling look for free space

// Box: three heights (head, waist, feet) of four corners each.
constexpr float BoxHeights[3] = {0.35f, -0.4f, -1.4f};
constexpr float BoxCorners[4][2] = {{-0.35f, 0.35f}, {0.35f, 0.35f}, {0.35f, -0.35f}, {-0.35f, -0.35f}};

// One axis of a move: the whole step, else the largest fraction of it that
// fits, else none.
void MoveAxis(float& coordinate, float saved, float step)
{
    coordinate = saved + step;
    if (IsColliding() == 0) return;
    for (int i = 1; i <= PartialSteps; i++) {
        coordinate = saved + step / static_cast<float>(2 * i);
        if (IsColliding() == 0) return;
    }
    coordinate = saved;
}

// One move: z first, then x, each component computed in double.
void Move(double z, double x)
{
    MoveAxis(zTransCamera, zTransTmp, static_cast<float>(z));
    MoveAxis(xTransCamera, xTransTmp, static_cast<float>(x));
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
            float* point = Box[4 * h + c];
            point[0] = X + BoxCorners[c][0];
            point[1] = Y + BoxHeights[h];
            point[2] = Z + BoxCorners[c][1];
        }

    const int ix = static_cast<int>(X), iy = static_cast<int>(Y), iz = static_cast<int>(Z);
    for (int i = 0; i < 12; i++) FindCell(Box[i], ix, iy, iz, CubeBox[i]);

    for (int i = 0; i < 12; i++) {
        const int y = static_cast<int>(CubeBox[i][1]);
        if (CubeBox[i][1] < 0.0f || y >= WorldSizeY) continue;
        const uint8_t value = CellAt(static_cast<int>(CubeBox[i][0]), y, static_cast<int>(CubeBox[i][2])).BlockValue;
        if (Blocks[value].Collides != 0) return 1;
    }
    return 0;
}

void MovePlayer()
{
    const bool w = ActionHeld(ACT_FORWARD), s = ActionHeld(ACT_BACK), a = ActionHeld(ACT_LEFT),
               d = ActionHeld(ACT_RIGHT);
    Acc = ActionHeld(ACT_RUN) ? static_cast<float>(lTime) * 1.5f : static_cast<float>(lTime) * 1.1f;
    if ((w || s) && (a || d)) Acc *= 0.5f;
    xTransTmp = xTransCamera, yTransTmp = yTransCamera, zTransTmp = zTransCamera;

    const double step = 0.004 * Acc;
    const long double yaw = xzRotCamera;
    const double sine = static_cast<double>(std::sin(yaw)), cosine = static_cast<double>(std::cos(yaw));
    if (w && !s) Move(cosine * step, sine * step);
    if (s && !w) Move(-cosine * step, -sine * step);
    xTransTmp = xTransCamera, zTransTmp = zTransCamera;
    if (a && !d) Move(sine * step, -cosine * step);
    if (d && !a) Move(-sine * step, cosine * step);

    xTransCamera = FoldPosition(xTransCamera);
    zTransCamera = FoldPosition(zTransCamera);
}

void ApplyGravity()
{
    if (ActionHeld(ACT_JUMP) && IsFalling == 0 && CanSpace == 1) IfSpace = 1;
    CanSpace = 1;
    if (IsFalling == 0) {
        tJump = fTime;
        Tmp = yTransCamera;
    }
    const double t = 4.0 * (fTime - tJump) / 1000.0;
    Jump = IfSpace == 1 ? static_cast<float>(1.2 * std::sqrt(t)) : static_cast<float>(-1.2 * t * t);
    Falling = 1;
    if (IfSpace == 1 && Jump >= 1.2f) {
        // The fall starts just below the peak.
        IfSpace = 0;
        Tmp += 1.1f;
        tJump = fTime;
        Jump = 0;
    }
    yTransCamera = Tmp + Jump;

    if (IsColliding() == 0) return;
    if (yTransTmp > yTransCamera) {
        // Landing: from just under the old height, down to the first free place above a block.
        yTransCamera = static_cast<float>(std::trunc(static_cast<double>(yTransTmp)) + 0.0001 - 0.1);
        for (int i = 0; i < SearchSteps; i++) {
            if (IsColliding() != 0) {
                yTransCamera += 1.0f;
                break;
            }
            yTransCamera -= 1.0f;
        }
        Jump = 0;
        Falling = 0;
        IfSpace = 0;
    } else if (yTransCamera > yTransTmp) {
        // A ceiling: back up to just under it.
        yTransCamera = static_cast<float>(std::trunc(static_cast<double>(yTransTmp)) + 0.1001 + 0.9);
        for (int i = 0; i < SearchSteps; i++) {
            if (IsColliding() != 0) {
                yTransCamera -= 1.0f;
                break;
            }
            yTransCamera += 1.0f;
        }
        Jump = 0;
        IfSpace = 0;
        Falling = 0;
        CanSpace = 0;
    }
}
