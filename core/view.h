// What the player sees in a playing frame: the eye and its view matrix, the
// frustum a block must touch to be drawn, the box of cells around the eye
// and the rule that says which of its cells are drawn. Computed before the
// frame is drawn; the targeting and the world pass (whose visit of the box
// is render/visit.h) both read it.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/matrix.h"

extern const Vec3& vEyePt;
extern const Vec3& vLookAtPt;
extern const Vec3& vUpVec; // eye, look-at point and up of this frame (SetupView)
extern const Matrix& mView;                   // view transform of this frame (SetupView)
extern const Matrix& mProj;                   // wider projection, for the frustum planes only (SetupView)
extern const int32_t& BFP;                    // 1 = rebuild the frustum planes every frame; nothing changes it
// Frustum planes left, right, top, bottom, near, far; a point is inside a
// plane when a x + b y + c z + d is positive (SetupView).
enum { PLANE_LEFT, PLANE_RIGHT, PLANE_TOP, PLANE_BOTTOM, PLANE_NEAR, PLANE_FAR };
extern const Plane (&mFrustum)[6];

// The camera's cell (truncated toward zero) and the inclusive bounds of the
// view box (SetupView).
extern const int32_t& IntX;
extern const int32_t& IntY;
extern const int32_t& IntZ;
extern const int32_t& MinX;
extern const int32_t& MaxX;
extern const int32_t& MinY;
extern const int32_t& MaxY;
extern const int32_t& MinZ;
extern const int32_t& MaxZ;

// The look direction from the view angles: (sin a * c, sin b, cos a * c)
// with c = 1 - |sin b| + 0.002 standing in for cos b, so it is not of unit
// length (1.002 looking level).
Vec3 ViewDirection();
// Eye, view matrix, culling projection for the distance `RAM`, frustum
// planes (while BFP is 1) and the view box, from the camera variables.
void SetupView();
// The six planes from the view and the wider projection, normalised. 0.
int32_t BuildFrustumPlane();
inline float PlaneDistance(const Plane& p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
// Whether the block centred on (ib, jb, kb) may be seen: no farther than
// 0.70711 outside any of the near, bottom, top, right and left planes (the
// far plane is not tested). A block centre may lie up to half a cube
// diagonal (in the planes' terms) outside a plane and still show a corner.
// Inline, with NearEye, for the visit's inner loop.
inline bool CubeInFrustumB(int32_t ib, int32_t jb, int32_t kb)
{
    const Vec3 point{static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb)};
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT})
        if (PlaneDistance(mFrustum[plane], point) <= -0.70711f) return false;
    return true;
}
// Whether a point is strictly inside all six planes.
bool PointInFrustum(Vec3 point);

// How far the player sees for rendering distance `ram`: 20, 30, 40, 50, 60
// cells for 0..4. The far planes, the fog, the half side of the view box,
// the light box and the options screen all take it from here.
inline int32_t ViewHalfSide(uint8_t ram) { return (ram + 2) * 10; }
// Whether the unwrapped cell (i, j, k) lies within 3 cells of the eye's on
// every axis. Blocks just around the eye are drawn even outside the
// frustum: the near plane would otherwise cut the block the player stands in.
inline bool NearEye(int32_t i, int32_t j, int32_t k)
{
    return std::abs(i - IntX) <= 3 && std::abs(j - IntY) <= 3 && std::abs(k - IntZ) <= 3;
}
// Whether a cell holding block value `v` lets the eye through: empty, or a
// see-through block (a torch, glass).
bool LetsSeeThrough(uint8_t v);
// Whether the block at (x, y, z), x and z wrapped, has a neighbour that
// lets it be seen: empty, a torch or glass; cells outside the grid count as
// empty.
bool IsExposed(int32_t x, int32_t y, int32_t z);
// Whether the cell at unwrapped (i, j, k) of the view box is drawn this
// frame: a block, exposed, and in view or within 3 cells of the eye. The
// world pass's visit (render/visit.h) applies the same rule to the whole box
// at once; the targeting, to the cells near the eye.
bool IsCellShown(int32_t i, int32_t j, int32_t k);
// Straight-line distance from the eye to the centre of the block at
// unwrapped (x, y, z): the order glass is drawn in.
float DistanceFromEye(int32_t x, int32_t y, int32_t z);
