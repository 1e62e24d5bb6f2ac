// The spine of the program: start-up, the frame loop (one message, draw
// step, input step, frame count), shutdown, the draw-step dispatch on
// `State`, and the cooperative redraw that keeps the window alive while a
// long operation runs inside one frame.
#pragma once
#include <cstdint>

#include "core/progress.h"

// The frame rate's measuring window as at start-up, before StartUp opens it.
void ResetFrameCount();

// Whole program: start-up, loop, shutdown. 0 after a normal end, -1 after a failure.
int32_t GameMain();
// Start-up steps up to the first frame; 0, or -1 when the window or device failed.
int32_t StartUp();
// One iteration of the frame loop. Returns false when the loop is over;
// `exitCode` then holds -1 if the draw or input step failed, else 0.
bool RunFrame(int32_t& exitCode);
// Teardown after the loop: 0, or -1 when it failed.
int32_t ShutDown();

// Draw step: draws the current screen and presents. 0 or E_FAIL.
int32_t DrawD3DScene();

// The redraw check every long operation is handed (see core/progress.h):
// when 250 ms have passed since `uTime`, redraws the progress screen, runs
// the input step and takes one window message. Returns PROGRESS_GO_ON,
// PROGRESS_QUIT (the window was closed; the quit is posted again) or E_FAIL
// (the draw failed).
int32_t RefreshProgressCheck(int32_t& uTime);
