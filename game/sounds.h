// The sounds of play that follow the body rather than one action:
// footsteps by the material underfoot at a pace that follows the distance
// walked (so running steps faster), and the landing after a long fall; and
// the sounds of a block by its material. Each asks the platform to play a
// named sound.
#pragma once
#include <cstdint>

extern const float& StepDistance;     // ground covered since the last footstep, in blocks
extern const float& StepFromX;
extern const float& StepFromZ; // where the last playing step left the body
extern const float& FallTop;          // highest eye height since the body last stood
extern const uint8_t& Airborne;       // 1 while the body is off the ground

// Ground covered between two footsteps, in blocks.
constexpr float Stride = 1.6f;
// A fall longer than this many blocks ends in a landing sound.
constexpr float LandingDrop = 2.0f;

// Forgets the last position and fall: the next step starts afresh.
void ResetStepSounds();
// The playing step's part, after the body has moved.
void StepSounds();

void PlayHitSound(uint8_t block);
void PlayBreakSound(uint8_t block);
// A block set into the world; a torch has its own sound.
void PlayPlaceSound(uint8_t block);
