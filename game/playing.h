// The input step of the playing state: the mouse look, the player's body,
// the hot-bar and toggle keys, the screenshot request, the death test and
// the ways out of play (pause, inventory).
#pragma once
#include <cstdint>

// Written by the playing step alone; ResetPlayingState puts them back as at
// start-up.
extern const int32_t& Xbuf;
extern const int32_t& Ybuf;   // this frame's mouse motion, in counts
extern const uint8_t& LBbuf;
extern const uint8_t& RBbuf; // left button held; right-button action due this frame
// The right-button action due comes from a press let go since the last one
// (a held press that placed a chest does not open it).
extern const uint8_t& RBFresh;
// Times of the last accepted place, distance, hud, debug and recipes actions.
extern const int32_t& CDelay;
extern const int32_t& F5Delay;
extern const int32_t& SDelay;
extern const int32_t& F3Delay;
extern const int32_t& RDelay;
// Time of the last step through the hot-bar by the previous/next actions.
extern const int32_t& HotbarStepDelay;
// Set by F4: the draw step writes the next frame it draws to a file before presenting it.
extern const uint8_t& ScreenshotRequested;
// Whether F4 asked for a picture of this frame; the request is then taken.
bool TakeScreenshotRequest();
extern const uint8_t& FreeCells;    // empty cells among 0..35, counted before mining; read by mining and the HUD
extern const uint8_t& IsRecipe;     // 1 = recipe panel on (R)
extern const uint8_t& Debug;        // 1 = debug overlay (F3)
extern const uint8_t& Collide;      // the body's last collision result

// The playing step as at start-up: no toggle pressed yet, every flag off.
void ResetPlayingState();

// The render distance's next step (0..4, wrapping) and a new projection on
// the next playing frame: F5 and the options screen.
void NextRenderDistance();

// The 150 ms gate of the playing state's toggles and the place action.
constexpr int32_t ToggleGate = 150;

// Turns the view by this frame's motion at the chosen sensitivity (one
// count is 1/750 radian at 100 %), upside down with the inverted mouse:
// pitch held within +-pi/2, yaw kept within about +-pi.
void LookAround(int32_t dx, int32_t dy);


// From play to the pause menu, as Esc does (also when the window loses the focus).
void PauseGame();

// Leaving the world without saving: the view level again and no jump or
// fall left under way for the next world.
void LeaveWorld();

int32_t KeysPlaying();

// This frame's mouse buttons as the playing step reads them (left held,
// right-button action due and a fresh press), set by hand for the rules run
// without the playing step; and the panels and counts the HUD shows.
void SetMouseButtons(uint8_t left, uint8_t right, uint8_t rightFresh = 0);
void ShowDebugOverlay(uint8_t shown);
void ShowRecipePanel(uint8_t shown);
void SetFreeCells(uint8_t count);
void SetCollide(uint8_t result);
