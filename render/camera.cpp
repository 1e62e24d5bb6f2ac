#include "render/camera.h"

#include <cmath>
#include <initializer_list>

#include "core/options.h"
#include "core/state.h"
#include "game/targeting.h"
#include "platform/platform.h"
#include "render/device.h"
#include "worldgen/daycycle.h"

Vec3 vEyePt{}, vLookAtPt{}, vUpVec{};
Matrix mView = MatrixIdentity(), mProj = MatrixIdentity(), gmProj = MatrixIdentity();
float Start = 0.0f, End = 0.0f, Density = 0.0f;
int32_t BFP = 1;
Plane mFrustum[6];

enum { PLANE_LEFT, PLANE_RIGHT, PLANE_TOP, PLANE_BOTTOM, PLANE_NEAR, PLANE_FAR };

// A colour component scaled by a power of the daylight, truncated to 8 bits.
static uint32_t Shade(float base, float exponent)
{
    return static_cast<uint32_t>(static_cast<int32_t>(base * std::pow(TimeLuminance, exponent))) & 0xFF;
}

uint32_t FogColour() { return Shade(R, 2.35f) << 16 | Shade(G, 2.4f) << 8 | Shade(B, 2.2f); }

static void RebuildProjection()
{
    const float farPlane = static_cast<float>((RAM + 2) * 10);
    mProj = MatrixPerspectiveFovLH(CullFovNow(), 1.3333334f, 0.1f, farPlane);
    gmProj = MatrixPerspectiveFovLH(DrawFovNow(), 1.3333334f, 0.1f, farPlane);
    DevSetTransform(TS_PROJECTION, gmProj);
    FogForDistance(RAM, Start, End, Density);
    DevSetRenderStateF(RS_FOGSTART, Start);
    DevSetRenderStateF(RS_FOGEND, End);
    DevSetRenderStateF(RS_FOGDENSITY, Density);
    TimeLuminance = DayLuminance(DayTime);
    CreateProj = 0;
}

int32_t SetupD3DCamera()
{
    const Vec3 d = ViewDirection();
    vEyePt = {xTransCamera, yTransCamera, zTransCamera};
    vLookAtPt = {vEyePt.x + d.x, vEyePt.y + d.y, vEyePt.z + d.z};
    vUpVec = {0.0f, 1.0f, 0.0f};
    mView = MatrixLookAtLH(vEyePt, vLookAtPt, vUpVec);
    DevSetTransform(TS_VIEW, mView);
    if (CreateProj == 1) RebuildProjection();
    SetupRaySamples();
    DevSetRenderState(RS_FOGCOLOR, FogColour());
    if (BFP == 1) BuildFrustumPlane();
    return 0;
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

static float Distance(const Plane& p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

bool CubeInFrustumB(int32_t ib, int32_t jb, int32_t kb)
{
    // A block centre may lie up to half a cube diagonal (in the plane's
    // terms, 0.70711) outside a plane and still show a corner.
    const Vec3 point{static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb)};
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT})
        if (Distance(mFrustum[plane], point) <= -0.70711f) return false;
    return true;
}

bool PointInFrustum(Vec3 point)
{
    for (int plane : {PLANE_NEAR, PLANE_BOTTOM, PLANE_TOP, PLANE_RIGHT, PLANE_LEFT, PLANE_FAR})
        if (Distance(mFrustum[plane], point) <= 0.0f) return false;
    return true;
}
