// The player's body: walking from the held keys, the wrap around the
// world's edges, jumping and falling, all resolved against the grid with
// one twelve-point collision test. There is no velocity: the horizontal
// step follows the frame time and the height is a closed-form curve of the
// time since the current rise or fall began.
#pragma once
#include <cstdint>

// Written by the body's steps alone; ResetMovementState puts them back as at start-up.
extern const float& Acc;                                // this frame's speed factor
extern const float& xTransTmp;
extern const float& yTransTmp;
extern const float& zTransTmp;    // the eye before this frame's movement
extern const uint8_t& IsFalling; // 0 when the player stood on the ground at the end of the last frame; read-only (StartFalling, StopFalling and the body's rules write it)
extern const uint8_t& IfSpace;    // 1 while a jump is rising
extern const uint8_t& CanSpace;   // 0 for one frame after the head hit a ceiling
extern const int32_t& tJump;      // start of the rise or fall (ms); its elapsed time while paused
extern const float& Tmp;          // eye height at which the rise or fall began
extern const float& Jump;         // this frame's offset from Tmp
extern const float (&Box)[12][3];   // the body's sample points of the last test
extern const float (&CubeBox)[12][3]; // the cell holding each point, (-1, -1, -1) for none

// The body as at start-up: standing, no jump under way.
void ResetMovementState();

// No jump or fall under way: for leaving a world and for respawning.
void StopFalling();
// A fall under way from where the eye is now, as stepping off an edge starts one.
void StartFalling();

// The jump clock between a start time (in play) and the time elapsed so
// far (while a pause-type screen is open); the same step both ways.
void ConvertJumpClock();

// Eye height above the centre of the block stood on.
constexpr float StandingEyeAbove = 1.9001f;

// Cell c when every coordinate of p lies within c +- 0.5 (bounds
// included), else (-1, -1, -1).
void PointInCube(const float p[3], const float c[3], float out[3]);

// 1 when a sample point of the body lies in a block other than air and
// the torch.
uint8_t IsColliding();

// The horizontal moves of W, S, A and D (running with Q), each axis on its
// own so that the player slides along walls, then the wrap.
void MovePlayer();

// Jumping with Space, falling, landing and hitting ceilings.
void ApplyGravity();

// The jump clock set by hand (a rise or fall that began at `start`), and
// whether a jump may start: for the rules' tests.
void SetJumpClock(int32_t start);
void SetCanJump(uint8_t can);
