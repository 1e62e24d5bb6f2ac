// What the files of the SDL + OpenGL platform share among themselves: the
// window, the switch between the game's 3D state and the 2D state of text
// and sprites, and the GL textures behind the slots. Not seen by the game.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace sdl {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// The one window; null before PlatformCreateWindow and after teardown.
extern SDL_Window* Window;

// Shows the frame DevPresent handed over, if one is waiting (the swap
// waits for the rasteriser to finish it; platform/sdl/present.cpp).
void FinishPresent();
// A frame was presented since PlatformWaitForRefresh last returned.
extern bool PresentedSinceWait;

// Re-applies the pointer wish (shown, or hidden in relative mode) to the window.
void ApplyCursorMode();

// Flushes pending quads and sets the 2D state shared by sprites and text:
// 800 x 600 pixels y down, alpha blending, no depth, fog or culling.
// Returns false when there is no device (platform/sdl/glstate.cpp).
bool Begin2D();
// Puts back every state the game had set before Begin2D.
void End2D();

// Draws texels (u0, v0)-(u1, v1) of a GL texture over the pixel rectangle
// (x0, y0)-(x1, y1), modulated by a packed 0xAARRGGBB colour; 2D state only.
void DrawTexturedRect(unsigned texture, float u0, float v0, float u1, float v1, float x0, float y0,
                      float x1, float y1, uint32_t argb);

// Leaves a core to the game's own thread when the driver is the software
// rasteriser: call before the video starts (platform/sdl/rasteriser.cpp).
void FitRasteriserThreads();

// Lets the software rasteriser's worker threads, if the driver has them,
// give way to the game's own thread (platform/sdl/rasteriser.cpp).
void LowerRasteriserPriority();

// GL texture of a slot with its size in texels; 0 when the slot is empty
// (platform/sdl/atlas.cpp).
unsigned SlotTexture(int slot, int& width, int& height);

// The game controller (platform/sdl/pad.cpp). PadStart brings up SDL's
// controller support once the window exists (and the tests' virtual pad
// when QUARROW_VIRTUAL_PAD asks for it); PadStop lets every pad go before
// SDL quits.
void PadStart();
void PadStop();
// Before each pump of SDL's events: the virtual pad's commands waiting.
void PadBeforePump();
// After a pump: takes up or lets go of pads as their arrival and removal
// say, and drops the pads' other events, so that none of them is ever the
// one message a frame takes.
void TakePadEvents();
// One command line of the tests' virtual pad (see pad.cpp); false when it
// is not understood.
bool VirtualPadCommand(const char* line);

// The SDL scancode the keyboard reading takes a PC set-1 code from
// (SDL_SCANCODE_UNKNOWN for a code it never gives).
SDL_Scancode ScancodeOfSet1(int set1);

// Left Alt + Enter is the window's fullscreen chord (PlatformSetAltEnter).
extern bool AltEnterOn;

// Frames a second as PlatformSetFrameRate took it (0 the display's).
extern int FrameRate;
// The swap interval that rate asks for, put into the context when it exists.
void ApplySwapInterval();

// Presses taken from the event queue, seen held by the next read of their
// device even when let go before it (a tap shorter than a frame).
void LatchKeyPress(SDL_Scancode scancode);
void LatchMouseButton(uint8_t button);
void LatchPadButton(int button);

// Text entry (platform/sdl/input.cpp). ApplyTextInput puts SDL's text input
// on or off as the game last asked (off until it asks), once video is up;
// TakeTextEvents gathers typed text from the queue after a pump, dropping
// it while no field is edited.
void ApplyTextInput();
void TakeTextEvents();

// The text of a message box with its lines broken at spaces, so that the
// box fits a small screen.
std::string WrapForBox(const char* text);
// Shows the box in a process of its own (see messagebox.cpp) and waits for
// it; false when that process could not show it.
bool ShowBoxInOwnProcess(const char* text);

} // namespace sdl
