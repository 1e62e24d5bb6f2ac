#include "game/sounds.h"

#include <cmath>

#include "core/catalogue.h"
#include "core/sound.h"
#include "core/state.h"
#include "core/world.h"
#include "game/movement.h"
#include "platform/platform.h"

namespace {
struct StepSoundState {
    float StepDistance = 0.0f;
    float StepFromX = -1.0f;
    float StepFromZ = -1.0f;
    float FallTop = 0.0f;
    uint8_t Airborne = 0;
};
StepSoundState steps;
} // namespace
const float& StepDistance = steps.StepDistance;
const float& StepFromX = steps.StepFromX;
const float& StepFromZ = steps.StepFromZ;
const float& FallTop = steps.FallTop;
const uint8_t& Airborne = steps.Airborne;

namespace {

// A move longer than this in one frame is a respawn or a load, not a walk.
constexpr float Teleport = 1.0f;

// The block the feet rest on, or air when the body is not standing on one.
uint8_t BlockUnderfoot()
{
    const float feet = yTransCamera - StandingEyeAbove;
    const float layer = std::round(feet);
    // Standing puts the eye at the block's centre + StandingEyeAbove; the
    // frames between a step down and the landing sit a little lower.
    if (std::fabs(feet - layer) > 0.05f || layer < 0.0f || layer >= static_cast<float>(WorldSizeY)) return ID_AIR;
    const uint8_t value = CellAt(static_cast<int>(std::round(xTransCamera)), static_cast<int>(layer),
                                 static_cast<int>(std::round(zTransCamera)))
                              .BlockValue;
    return value == ID_TORCH ? static_cast<uint8_t>(ID_AIR) : value;
}

// Distance along one axis, across the seam the short way.
float Across(float to, float from)
{
    float d = to - from;
    if (d > 500.0f) d -= 1000.0f;
    if (d < -500.0f) d += 1000.0f;
    return d;
}

}  // namespace

void ResetStepSounds()
{
    steps = StepSoundState{};
}

void StepSounds()
{
    const uint8_t ground = BlockUnderfoot();
    // Landing: the body stands again after falling far enough.
    if (IsFalling == 1 && ground == ID_AIR) {
        if (steps.Airborne == 0 || yTransCamera > steps.FallTop) steps.FallTop = yTransCamera;
        steps.Airborne = 1;
    } else if (ground != ID_AIR) {
        if (steps.Airborne == 1 && steps.FallTop - yTransCamera > LandingDrop) AudioPlay(SND_LAND);
        steps.Airborne = 0;
        steps.FallTop = yTransCamera;
    }

    const float dx = Across(xTransCamera, steps.StepFromX), dz = Across(zTransCamera, steps.StepFromZ);
    steps.StepFromX = xTransCamera;
    steps.StepFromZ = zTransCamera;
    const float moved = std::sqrt(dx * dx + dz * dz);
    if (moved > Teleport || ground == ID_AIR) return;
    // Standing still ends the walk; the first step of the next comes half a stride in.
    if (moved == 0.0f) {
        steps.StepDistance = 0.0f;
        return;
    }
    if (steps.StepDistance == 0.0f) steps.StepDistance = Stride / 2.0f;
    steps.StepDistance += moved;
    if (steps.StepDistance < Stride) return;
    steps.StepDistance -= Stride;
    AudioPlay(MaterialSound(SND_STEP, BlockSoundMaterial(ground)));
}

void PlayHitSound(uint8_t block) { AudioPlay(MaterialSound(SND_HIT, BlockSoundMaterial(block))); }

void PlayBreakSound(uint8_t block) { AudioPlay(MaterialSound(SND_BREAK, BlockSoundMaterial(block))); }

void PlayPlaceSound(uint8_t block)
{
    AudioPlay(block == ID_TORCH ? SND_TORCH : MaterialSound(SND_PLACE, BlockSoundMaterial(block)));
}
