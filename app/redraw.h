// Whether a frame is drawn: a picture that would come out as the one on
// screen is not drawn again, so that a game at rest leaves the machine at
// rest. The frame loop asks before drawing; the key it compares holds what
// the screens are drawn from.
#pragma once
#include <cstdint>

// Whether this frame's picture may differ from the one on screen: its key
// changed, input was read this frame or the last, the window lost its
// picture, a screenshot waits, or the picture on screen is a second old.
// Call once a frame, after the target and mining of a playing frame are
// known and before drawing.
bool PictureNeedsDrawing();
// The frame was drawn and presented: its key is the one on screen.
void NotePictureDrawn();
// Draws every frame whatever changed (the tests that read each frame's
// drawing set it); off in the game.
void SetDrawEveryFrame(bool on);
// As at start-up: nothing on screen, only changes drawn.
void ResetRedraw();
