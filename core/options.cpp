#include "core/options.h"

uint8_t SoundVolume = DefaultVolume;
uint8_t MouseStep = DefaultMouseStep;
uint8_t FovStep = DefaultFovStep;
uint8_t InvertMouse = 0;
uint8_t LookStep = DefaultLookStep;
uint8_t PadDeadZone = DefaultDeadZone;

const int MouseSensitivities[NumMouseSteps] = {50, 75, 100, 150, 200};
const int FieldsOfView[NumFovSteps] = {50, 55, 60, 70, 80, 90};
const int LookSpeeds[NumLookSteps] = {150, 225, 300, 400, 500};

namespace {

// The angles the game has always used: 60 degrees drawn, 62.07 culled.
constexpr float StandardDrawFov = 1.0471976f;
constexpr float StandardCullFov = 1.0833079f;
constexpr double StandardCountsPerRadian = 750.0;

// The chosen field of view over the standard 60 degrees; exactly 1 at the
// default, so the default projections are the same bits as ever.
float FovScale()
{
    const int degrees = FieldsOfView[FovStep < NumFovSteps ? FovStep : DefaultFovStep];
    return static_cast<float>(degrees) / 60.0f;
}

}  // namespace

void ResetPlayerOptions()
{
    SoundVolume = DefaultVolume;
    MouseStep = DefaultMouseStep;
    FovStep = DefaultFovStep;
    InvertMouse = 0;
    LookStep = DefaultLookStep;
    PadDeadZone = DefaultDeadZone;
}

double MouseCountsPerRadianNow()
{
    const int percent = MouseSensitivities[MouseStep < NumMouseSteps ? MouseStep : DefaultMouseStep];
    return percent == 100 ? StandardCountsPerRadian : StandardCountsPerRadian * 100.0 / percent;
}

float DrawFovNow() { return StandardDrawFov * FovScale(); }
float CullFovNow() { return StandardCullFov * FovScale(); }

void SetSoundVolume(uint8_t percent) { SoundVolume = percent; }
void SetMouseStep(uint8_t step) { MouseStep = step; }
void SetFovStep(uint8_t step) { FovStep = step; }
void SetInvertMouse(uint8_t invert) { InvertMouse = invert; }

// Out-of-range values come to the nearest end: a step past the table would
// be read outside it, and a dead zone of 0 or of the whole stick makes the
// stick useless.
void SetLookStep(uint8_t step) { LookStep = step < NumLookSteps ? step : static_cast<uint8_t>(NumLookSteps - 1); }
void SetPadDeadZone(uint8_t percent)
{
    PadDeadZone = percent < MinDeadZone ? MinDeadZone : (percent > MaxDeadZone ? MaxDeadZone : percent);
}
