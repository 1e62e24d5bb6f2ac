// The window, the graphics device with its baseline pipeline state, the
// font, the sprite batcher, the textures (one per slot of core/textures.h) and the input devices: created
// once at start-up and released in order at shutdown.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Sky colour components, 75, 125 and 245 once the device exists.
extern const float& R;
extern const float& G;
extern const float& B;
// Set when the device is made; by hand where no device is made.
void SetSkyColour(float r, float g, float b);

// Creates the window, placed as `placement` says (fullscreen also when
// `fullScreen` asks), and then the device (InitD3D) with its width x height
// picture. 0, or E_FAIL after an "ERRORE" message; the window is then
// reported missing.
int32_t CreateD3DWindow(const char* title, int32_t width, int32_t height, uint8_t fullScreen,
                        WindowPlacement placement);
// Device, input, baseline states and fog, font, textures, sprite batcher.
int32_t InitD3D(int32_t width, int32_t height, uint8_t fullScreen);
// Releases everything the device set-up made. Always 0.
int32_t KillD3DWindow();
// Releases input, sprites, textures, font, quads, device and window, in that order.
void ReleaseD3D();
// The window exists and the device was made (the `hWnd` test of start-up).
bool WindowReady();

// Fog start, end and density for a rendering distance 0..4.
void FogForDistance(uint8_t ram, float& start, float& end, float& density);
