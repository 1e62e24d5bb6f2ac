// The camera of a playing frame: view transform from the player's position
// and angles, projection and fog kept in step with the rendering distance,
// the fog colour of the time of day, the view-ray samples, and the frustum
// planes that the world pass culls blocks against.
#pragma once
#include <cstdint>

#include "core/matrix.h"

extern Vec3 vEyePt, vLookAtPt, vUpVec; // eye, look-at point and up of the last view
extern Matrix mView;                   // view transform of this frame
extern Matrix mProj;                   // wider projection, for the frustum planes only
extern Matrix gmProj;                  // projection used for drawing
extern float Start, End, Density;      // fog parameters last computed
extern int32_t BFP;                    // 1 = rebuild the frustum planes every frame
// Frustum planes left, right, top, bottom, near, far; a point is inside a
// plane when a x + b y + c z + d is positive.
extern Plane mFrustum[6];

// The vertical fields of view come from the options (core/options.h):
// drawing uses 60 degrees by default, culling a wider 62.07.

// View, projection and fog (when CreateProj asks), daylight factor on a
// rebuild, ray samples, fog colour, frustum planes. Always 0.
int32_t SetupD3DCamera();
// The six planes from the view and the wider projection, normalised. 0.
int32_t BuildFrustumPlane();
// Whether the block centred on (ib, jb, kb) may be seen: no farther than
// 0.70711 outside any of the near, bottom, top, right and left planes (the
// far plane is not tested).
bool CubeInFrustumB(int32_t ib, int32_t jb, int32_t kb);
// Whether a point is strictly inside all six planes.
bool PointInFrustum(Vec3 point);
// The fog colour of this time of day, 0x00RRGGBB.
uint32_t FogColour();
