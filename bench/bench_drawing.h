// The headless benchmarks' drawing: the world of the fixed seed with the
// recording device (recording off), the face matrices and the block
// geometry the world pass draws with.
#pragma once

// Makes them once; false when the world could not be made.
bool PrepareBenchDrawing();

// The CPU side of a playing frame: view, targeting, camera, light volume
// and world pass. Returns the faces drawn.
int PlayingFramePass();
