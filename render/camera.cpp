/*
 * Keeps the device camera in step with the frame. SetupD3DCamera sets the view transform every
 * call, but rebuilds projection and fog only when CreateProj is 1; it then sets the fog colour
 * from the time of day. The projection and fog values live in one anonymous struct and are read
 * elsewhere through const references, so only this file writes them.
 */
#include "render/camera.h"

#include <cmath>

#include "core/options.h"
#include "core/state.h"
#include "core/view.h"
#include "platform/platform.h"
#include "render/device.h"

namespace {
struct DeviceCamera {
    Matrix gmProj = MatrixIdentity();
    float Start = 0.0f;
    float End = 0.0f;
    float Density = 0.0f;
};
DeviceCamera camera;
} // namespace
const Matrix& gmProj = camera.gmProj;
const float& Start = camera.Start;
const float& End = camera.End;
const float& Density = camera.Density;

// A colour component scaled by a power of the daylight, truncated to 8 bits.
static uint32_t Shade(float base, float daylight, float exponent)
{
    // The product is truncated towards zero through int32 and then masked to 8 bits. Example: base
    // 245, daylight 0.5, exponent 2.2 gives 0.5^2.2 ≈ 0.2176, then 53.3, then 53.
    return static_cast<uint32_t>(static_cast<int32_t>(base * std::pow(daylight, exponent))) & 0xFF;
}

uint32_t DaylightColour(float daylight, const float (&exponents)[3])
{
    // Uses the sky colour components R, G, B from the device, so they must be set first.
    return Shade(R, daylight, exponents[0]) << 16 | Shade(G, daylight, exponents[1]) << 8 |
           Shade(B, daylight, exponents[2]);
}

uint32_t FogColour() { return DaylightColour(TimeLuminance, FogExponents); }

static void RebuildProjection()
{
    const float farPlane = static_cast<float>(ViewHalfSide(RAM));
    // The far plane is the view half side, and the aspect ratio is fixed at 4:3.
    camera.gmProj = MatrixPerspectiveFovLH(DrawFovNow(), 1.3333334f, 0.1f, farPlane);
    DevSetTransform(TS_PROJECTION, camera.gmProj);
    // Uses the same RAM as the far plane, so the fog end stays inside it.
    FogForDistance(RAM, camera.Start, camera.End, camera.Density);
    DevSetRenderStateF(RS_FOGSTART, camera.Start);
    DevSetRenderStateF(RS_FOGEND, camera.End);
    DevSetRenderStateF(RS_FOGDENSITY, camera.Density);
}

int32_t SetupD3DCamera()
{
    DevSetTransform(TS_VIEW, mView);
    if (CreateProj == 1) RebuildProjection();
    DevSetRenderState(RS_FOGCOLOR, FogColour());
    return 0;
}
