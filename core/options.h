// The player's options beyond the settings file's two bytes: sound volume,
// mouse sensitivity, field of view, inverted mouse, and the pad's look
// speed and dead zone. Kept for the run;
// the options screen changes them, save/optionsfile.cpp keeps them in
// Options.txt. The defaults play and look exactly as the game always has.
#pragma once
#include <cstdint>

constexpr int NumMouseSteps = 5;
constexpr int NumFovSteps = 6;
constexpr uint8_t DefaultVolume = 100;
constexpr uint8_t DefaultMouseStep = 2;  // 100 %: 750 counts a radian
constexpr uint8_t DefaultFovStep = 2;    // 60 degrees

// Written by the setters below alone (the options screen, the options file).
extern const uint8_t& SoundVolume;  // 0..100 in steps of 10
extern const uint8_t& MouseStep;    // index of MouseSensitivities
extern const uint8_t& FovStep;      // index of FieldsOfView
extern const uint8_t& InvertMouse;  // 1 = pushing the mouse away looks down

void SetSoundVolume(uint8_t percent);
void SetMouseStep(uint8_t step);
void SetFovStep(uint8_t step);
void SetInvertMouse(uint8_t invert);

// The pad's sticks: how fast the right stick turns the view, and the round
// dead zone of both sticks. Written by their setters alone.
constexpr int NumLookSteps = 5;
constexpr uint8_t DefaultLookStep = 2;   // 300 degrees a second: 180 in 0.6 s
constexpr uint8_t DefaultDeadZone = 20;  // percent of full tilt
extern const uint8_t& LookStep;     // index of LookSpeeds
extern const uint8_t& PadDeadZone;  // MinDeadZone..MaxDeadZone percent
constexpr uint8_t MinDeadZone = 5, MaxDeadZone = 50;
void SetLookStep(uint8_t step);
void SetPadDeadZone(uint8_t percent);
// Turning speed of the view at full tilt of the right stick, in degrees a
// second, by step.
extern const int LookSpeeds[NumLookSteps];

// Sensitivity in percent of the standard 1/750 radian a count, by step.
extern const int MouseSensitivities[NumMouseSteps];
// Vertical field of view in degrees, by step.
extern const int FieldsOfView[NumFovSteps];

// How many frames a second are drawn: as many as the display shows (the
// swap waits for its refresh), a fixed 30, 60 or 120, or as many as the
// machine can. The rules are timed in milliseconds and play the same at any.
constexpr int NumFrameRateSteps = 5;
constexpr uint8_t DefaultFrameRateStep = 0;
constexpr int FrameRateDisplay = 0, FrameRateUnlimited = -1;
extern const uint8_t& FrameRateStep; // index of FrameRates; written by SetFrameRateStep alone
extern const int FrameRates[NumFrameRateSteps];
void SetFrameRateStep(uint8_t step);
// The frames a second of the chosen step: FrameRateDisplay, FrameRateUnlimited or a rate.
int FrameRateNow();

// Every option back to its default.
void ResetPlayerOptions();
// Mouse counts that turn the view by one radian at the current sensitivity.
double MouseCountsPerRadianNow();
// Vertical fields of view in radians: the one drawn, and the wider one the
// frustum culls with, kept at the same ratio to it as at 60 degrees.
float DrawFovNow();
float CullFovNow();
