// The device's camera in a playing frame: the view transform of the frame's
// view (core/view.h), projection and fog kept in step with the rendering
// distance, and the fog colour of the time of day.
#pragma once
#include <cstdint>

#include "core/matrix.h"
#include "core/view.h"

// The camera's alone (SetupD3DCamera), kept until CreateProj asks again.
extern const Matrix& gmProj;                  // projection used for drawing
extern const float& Start;
extern const float& End;
extern const float& Density;      // fog parameters last computed

// The vertical fields of view come from the options (core/options.h):
// drawing uses 60 degrees by default, culling a wider 62.07.

// View transform, projection and fog (when CreateProj asks; the frame
// clears it), fog colour. Always 0.
int32_t SetupD3DCamera();
// Powers of the daylight that dim red, green and blue at dusk: the sky's
// blue fades a little slower than the fog's.
constexpr float FogExponents[3] = {2.35f, 2.4f, 2.2f};
constexpr float SkyExponents[3] = {2.35f, 2.4f, 2.25f};
// The base colour (R, G, B) dimmed for `daylight` (0 ... 1), 0x00RRGGBB.
uint32_t DaylightColour(float daylight, const float (&exponents)[3]);
// The fog colour of this time of day, 0x00RRGGBB.
uint32_t FogColour();
