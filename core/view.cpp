#include "core/view.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/catalogue.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"

Vec3 vEyePt{}, vLookAtPt{}, vUpVec{};
Matrix mView = MatrixIdentity(), mProj = MatrixIdentity();
int32_t BFP = 1;
Plane mFrustum[6];
int32_t IntX = 0, IntY = 0, IntZ = 0;
int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;

Vec3 ViewDirection()
{
    const float c = 1.0f - std::fabs(std::sin(yRotCamera)) + 0.002f;
    return {std::sin(xzRotCamera) * c, std::sin(yRotCamera), std::cos(xzRotCamera) * c};
}


void SetupView()
{
    const Vec3 d = ViewDirection();
    vEyePt = {xTransCamera, yTransCamera, zTransCamera};
    vLookAtPt = {vEyePt.x + d.x, vEyePt.y + d.y, vEyePt.z + d.z};
    vUpVec = {0.0f, 1.0f, 0.0f};
    mView = MatrixLookAtLH(vEyePt, vLookAtPt, vUpVec);
    // Only its side and near planes are used, which the far distance leaves alone.
    // The culling field of view (core/options.h) is a little wider than the drawn one.
    mProj = MatrixPerspectiveFovLH(CullFovNow(), 1.3333334f, 0.1f, static_cast<float>(ViewHalfSide(RAM)));
    if (BFP == 1) BuildFrustumPlane();
    IntX = static_cast<int32_t>(xTransCamera);
    IntY = static_cast<int32_t>(yTransCamera);
    IntZ = static_cast<int32_t>(zTransCamera);
    const int32_t L = ViewHalfSide(RAM);
    MinX = IntX - L, MaxX = IntX + L;
    MinY = IntY - L, MaxY = IntY + L;
    MinZ = IntZ - L, MaxZ = IntZ + L;
}

int32_t BuildFrustumPlane()
{
    const Matrix m = MatrixMultiply(mView, mProj);
    // Column j of the combined matrix, as (M1j, M2j, M3j, M4j).
    auto column = [&m](int j) { return Plane{m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]}; };
    const Plane c1 = column(0), c2 = column(1), c3 = column(2), c4 = column(3);
    auto add = [](Plane a, Plane b) { return Plane{a.a + b.a, a.b + b.b, a.c + b.c, a.d + b.d}; };
    auto sub = [](Plane a, Plane b) { return Plane{a.a - b.a, a.b - b.b, a.c - b.c, a.d - b.d}; };
    mFrustum[PLANE_LEFT] = add(c4, c1);
    mFrustum[PLANE_RIGHT] = sub(c4, c1);
    mFrustum[PLANE_TOP] = sub(c4, c2);
    mFrustum[PLANE_BOTTOM] = add(c4, c2);
    mFrustum[PLANE_NEAR] = c3;
    mFrustum[PLANE_FAR] = sub(c4, c3);
    for (Plane& p : mFrustum) p = PlaneNormalize(p);
    return 0;
}

bool PointInFrustum(Vec3 point)
{
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT, PLANE_FAR})
        if (PlaneDistance(mFrustum[plane], point) <= 0.0f) return false;
    return true;
}

bool LetsSeeThrough(uint8_t v) { return v == ID_AIR || Blocks[v].SeeThrough != 0; }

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
    if (j < std::max(MinY, 0) || j > std::min(MaxY, WorldSizeY - 1)) return false;
    const int32_t x = FoldIndex(i), z = FoldIndex(k);
    if (World[x][j][z].BlockValue == ID_AIR || !IsExposed(x, j, z)) return false;
    return CubeInFrustumB(i, j, k) || NearEye(i, j, k);
}

float DistanceFromEye(int32_t x, int32_t y, int32_t z)
{
    const float dx = xTransCamera - x, dy = yTransCamera - y, dz = zTransCamera - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
