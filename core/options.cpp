#include "core/options.h"

namespace {
struct PlayerOptions {
    uint8_t SoundVolume = DefaultVolume;
    uint8_t MouseStep = DefaultMouseStep;
    uint8_t FovStep = DefaultFovStep;
    uint8_t InvertMouse = 0;
    uint8_t LookStep = DefaultLookStep;
    uint8_t PadDeadZone = DefaultDeadZone;
    uint8_t FrameRateStep = DefaultFrameRateStep;
};
PlayerOptions options;
} // namespace
const uint8_t& SoundVolume = options.SoundVolume;
const uint8_t& MouseStep = options.MouseStep;
const uint8_t& FovStep = options.FovStep;
const uint8_t& InvertMouse = options.InvertMouse;
const uint8_t& LookStep = options.LookStep;
const uint8_t& PadDeadZone = options.PadDeadZone;
const uint8_t& FrameRateStep = options.FrameRateStep;

const int MouseSensitivities[NumMouseSteps] = {50, 75, 100, 150, 200};
const int FieldsOfView[NumFovSteps] = {50, 55, 60, 70, 80, 90};
const int LookSpeeds[NumLookSteps] = {150, 225, 300, 400, 500};
const int FrameRates[NumFrameRateSteps] = {FrameRateDisplay, 30, 60, 120, FrameRateUnlimited};

namespace {

// The angles the game has always used: 60 degrees drawn, 62.07 culled.
constexpr float StandardDrawFov = 1.0471976f;
constexpr float StandardCullFov = 1.0833079f;
constexpr double StandardCountsPerRadian = 750.0;

// The chosen field of view over the standard 60 degrees; exactly 1 at the
// default, so the default projections are the same bits as ever.
float FovScale()
{
    const int degrees = FieldsOfView[options.FovStep < NumFovSteps ? options.FovStep : DefaultFovStep];
    return static_cast<float>(degrees) / 60.0f;
}

}  // namespace

void ResetPlayerOptions()
{
    options = PlayerOptions{};
}

double MouseCountsPerRadianNow()
{
    const int percent = MouseSensitivities[options.MouseStep < NumMouseSteps ? options.MouseStep : DefaultMouseStep];
    return percent == 100 ? StandardCountsPerRadian : StandardCountsPerRadian * 100.0 / percent;
}

float DrawFovNow() { return StandardDrawFov * FovScale(); }
float CullFovNow() { return StandardCullFov * FovScale(); }

void SetSoundVolume(uint8_t percent) { options.SoundVolume = percent; }
void SetMouseStep(uint8_t step) { options.MouseStep = step; }
void SetFovStep(uint8_t step) { options.FovStep = step; }
void SetInvertMouse(uint8_t invert) { options.InvertMouse = invert; }

// Out-of-range values come to the nearest end: a step past the table would
// be read outside it, and a dead zone of 0 or of the whole stick makes the
// stick useless.
void SetLookStep(uint8_t step) { options.LookStep = step < NumLookSteps ? step : static_cast<uint8_t>(NumLookSteps - 1); }
void SetPadDeadZone(uint8_t percent)
{
    options.PadDeadZone = percent < MinDeadZone ? MinDeadZone : (percent > MaxDeadZone ? MaxDeadZone : percent);
}

void SetFrameRateStep(uint8_t step)
{
    options.FrameRateStep = step < NumFrameRateSteps ? step : DefaultFrameRateStep;
}

int FrameRateNow() { return FrameRates[options.FrameRateStep < NumFrameRateSteps ? options.FrameRateStep : 0]; }
