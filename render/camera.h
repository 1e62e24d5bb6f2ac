// The camera of a playing frame: view transform from the player's position
// and angles, projection and fog kept in step with the rendering distance,
// the fog colour of the time of day, the view-ray samples, and the frustum
// planes that the world pass culls blocks against.
#pragma once
#include <cstdint>

#include "core/matrix.h"
#include "core/view.h"

extern Matrix gmProj;                  // projection used for drawing
extern float Start, End, Density;      // fog parameters last computed

// The vertical field of view of drawing, 60 degrees (culling uses a wider one).
constexpr float DrawFov = 1.0471976f;

// View, projection and fog (when CreateProj asks), daylight factor on a
// rebuild, ray samples, fog colour, frustum planes. Always 0.
int32_t SetupD3DCamera();
// The fog colour of this time of day, 0x00RRGGBB.
uint32_t FogColour();
