// The progress screen drawn while a long operation (new world, loading,
// saving) runs: the menu background, a pulsing "Loading" line and a second
// line naming the work or its progress.
#pragma once
#include <cstdint>

// Fade level (alpha of both lines) and direction: the progress screen
// alone; kept for the whole run.
extern const int32_t& ProgressFade;
extern const uint8_t& ProgressFadeUp;

// The fade as at start-up.
void ResetProgressFade();

// One step of the pulse; called once per drawn progress frame.
void StepProgressFade();
// Puts a new game's stage (core/progress.h) into the words the second line
// shows, in the player's language: `LoadingText`. A Progress's Tell.
void SayNewGameStage(int32_t stage, int32_t percent);
void DrawProgressScreen();
