// An opt-in watch over the frame loop for long unattended runs: with
// QUARROW_FRAME_WATCH=1 in the environment it reports on standard error
// every change of screen, every long operation (new world, save, load),
// any frame over one second that ran none, and a periodic heartbeat with
// the slowest such frame so far. Off, it costs one test per frame.
#pragma once
#include <cstdint>

// Reads the environment once; called at start-up.
void FrameWatchStart();
// The watch as before start-up: off, nothing measured.
void ResetFrameWatch();
// Brackets one iteration of the frame loop.
void FrameWatchBeginFrame();
void FrameWatchEndFrame();
// Called by every redraw check a long operation makes: marks the current
// frame as one that did long work, and keeps the heartbeat going while the
// work runs.
void FrameWatchLongWork();
