/*
 * Builds each frame's view from the camera state. SetupView turns position and angles into an eye
 * point, a look-at point, view and projection matrices, frustum planes and an integer box of cells
 * around the eye. The culling helpers then test cells against that data, so SetupView must run
 * first each frame. IsCellShown combines four tests: the vertical range, a non-air block at the
 * folded position, exposure, and the frustum or near-eye test.
 */
#include "core/view.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/catalogue.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"

namespace {
struct FrameView {
    Vec3 vEyePt = {};
    Vec3 vLookAtPt = {};
    Vec3 vUpVec = {};
    Matrix mView = MatrixIdentity();
    Matrix mProj = MatrixIdentity();
    int32_t BFP = 1;
    Plane mFrustum[6] = {};
    int32_t IntX = 0;
    int32_t IntY = 0;
    int32_t IntZ = 0;
    int32_t MinX = 0;
    int32_t MaxX = 0;
    int32_t MinY = 0;
    int32_t MaxY = 0;
    int32_t MinZ = 0;
    int32_t MaxZ = 0;
};
FrameView view;
} // namespace
const Vec3& vEyePt = view.vEyePt;
const Vec3& vLookAtPt = view.vLookAtPt;
const Vec3& vUpVec = view.vUpVec;
const Matrix& mView = view.mView;
const Matrix& mProj = view.mProj;
const int32_t& BFP = view.BFP;
const Plane (&mFrustum)[6] = view.mFrustum;
const int32_t& IntX = view.IntX;
const int32_t& IntY = view.IntY;
const int32_t& IntZ = view.IntZ;
const int32_t& MinX = view.MinX;
const int32_t& MaxX = view.MaxX;
const int32_t& MinY = view.MinY;
const int32_t& MaxY = view.MaxY;
const int32_t& MinZ = view.MinZ;
const int32_t& MaxZ = view.MaxZ;

Vec3 ViewDirection()
{
    // The factor c shrinks the horizontal part as the pitch steepens. The 0.002 keeps it above
    // zero, so the direction is never parallel to the up vector, which a look-at matrix cannot
    // use. Heading 0 and pitch 0 give (0, 0, 1.002).
    const float c = 1.0f - std::fabs(std::sin(yRotCamera)) + 0.002f;
    return {std::sin(xzRotCamera) * c, std::sin(yRotCamera), std::cos(xzRotCamera) * c};
}


void SetupView()
{
    const Vec3 d = ViewDirection();
    view.vEyePt = {xTransCamera, yTransCamera, zTransCamera};
    view.vLookAtPt = {view.vEyePt.x + d.x, view.vEyePt.y + d.y, view.vEyePt.z + d.z};
    view.vUpVec = {0.0f, 1.0f, 0.0f};
    view.mView = MatrixLookAtLH(view.vEyePt, view.vLookAtPt, view.vUpVec);
    // Only its side and near planes are used, which the far distance leaves alone.
    // The culling field of view (core/options.h) is a little wider than the drawn one.
    view.mProj = MatrixPerspectiveFovLH(CullFovNow(), 1.3333334f, 0.1f, static_cast<float>(ViewHalfSide(RAM)));
    // The planes are rebuilt only while BFP is 1, its start value, and they come from the matrices
    // just set.
    if (view.BFP == 1) BuildFrustumPlane();
    // The casts truncate toward zero, so 40.7 gives 40 and -0.5 gives 0.
    view.IntX = static_cast<int32_t>(xTransCamera);
    view.IntY = static_cast<int32_t>(yTransCamera);
    view.IntZ = static_cast<int32_t>(zTransCamera);
    const int32_t L = ViewHalfSide(RAM);
    // With the eye at x 40.7 and a half side of 16, x runs from 24 to 56.
    view.MinX = view.IntX - L, view.MaxX = view.IntX + L;
    view.MinY = view.IntY - L, view.MaxY = view.IntY + L;
    view.MinZ = view.IntZ - L, view.MaxZ = view.IntZ + L;
}

int32_t BuildFrustumPlane()
{
    // The planes come from the combined view-projection matrix in row-vector form. The near plane
    // is the third column alone because clip depth starts at 0.
    const Matrix m = MatrixMultiply(view.mView, view.mProj);
    // Column j of the combined matrix, as (M1j, M2j, M3j, M4j).
    auto column = [&m](int j) { return Plane{m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]}; };
    const Plane c1 = column(0), c2 = column(1), c3 = column(2), c4 = column(3);
    auto add = [](Plane a, Plane b) { return Plane{a.a + b.a, a.b + b.b, a.c + b.c, a.d + b.d}; };
    auto sub = [](Plane a, Plane b) { return Plane{a.a - b.a, a.b - b.b, a.c - b.c, a.d - b.d}; };
    view.mFrustum[PLANE_LEFT] = add(c4, c1);
    view.mFrustum[PLANE_RIGHT] = sub(c4, c1);
    view.mFrustum[PLANE_TOP] = sub(c4, c2);
    view.mFrustum[PLANE_BOTTOM] = add(c4, c2);
    view.mFrustum[PLANE_NEAR] = c3;
    view.mFrustum[PLANE_FAR] = sub(c4, c3);
    // Normalizing makes PlaneDistance a true distance in blocks.
    for (Plane& p : view.mFrustum) p = PlaneNormalize(p);
    return 0;
}

bool PointInFrustum(Vec3 point)
{
    // A point on any plane or behind it is outside, and the loop stops at the first such plane.
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT, PLANE_FAR})
        if (PlaneDistance(view.mFrustum[plane], point) <= 0.0f) return false;
    return true;
}

bool LetsSeeThrough(uint8_t v) { return v == ID_AIR || Blocks[v].SeeThrough != 0; }

// The caller passes x and z already folded. Neighbours along x and z go through FoldIndex, while y
// gets no such step, hence the early return on the top and bottom rows.
bool IsExposed(int32_t x, int32_t y, int32_t z)
{
    if (y == 0 || y == WorldSizeY - 1) return true; // the cell beyond the grid is empty
    return LetsSeeThrough(World[FoldIndex(x + 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[FoldIndex(x - 1)][y][z].BlockValue) ||
           LetsSeeThrough(World[x][y + 1][z].BlockValue) || LetsSeeThrough(World[x][y - 1][z].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z + 1)].BlockValue) ||
           LetsSeeThrough(World[x][y][FoldIndex(z - 1)].BlockValue);
}

bool IsCellShown(int32_t i, int32_t j, int32_t k)
{
    // Rows outside either the view box or the grid are rejected before any world read.
    if (j < std::max(view.MinY, 0) || j > std::min(view.MaxY, WorldSizeY - 1)) return false;
    const int32_t x = FoldIndex(i), z = FoldIndex(k);
    if (World[x][j][z].BlockValue == ID_AIR || !IsExposed(x, j, z)) return false;
    // The frustum and near-eye tests take the unfolded i and k, while the world reads use the
    // folded x and z.
    return CubeInFrustumB(i, j, k) || NearEye(i, j, k);
}

float DistanceFromEye(int32_t x, int32_t y, int32_t z)
{
    // A camera at (1.5, 2, 0) and a cell at (0, 2, 0) give 1.5.
    const float dx = xTransCamera - x, dy = yTransCamera - y, dz = zTransCamera - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
