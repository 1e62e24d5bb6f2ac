// The block quads, the device's hot path: the world pass draws one face at a
// time, which as one GL call each is far too slow on a software rasteriser.
// A face is instead transformed to eye space on the CPU, coloured, mapped
// into the atlas, and appended to a vertex stream that goes to GL in one
// call when a state that changes how it is drawn changes, every few hundred
// quads (so that the rasteriser can start), or at the end of the scene.
// The literal path (DevSetOneCallPerFace) sends each face on its own
// instead, through the same stream, so the two differ only in call count.
#include "platform/platform.h"
#include "platform/sdl/device_internal.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <vector>

using sdl::BoundMap;
using sdl::Clamp01;
using sdl::Context;
using sdl::FaceColour;
using sdl::FloatStates;
using sdl::FlushQuads;
using sdl::FogCoordPointer;
using sdl::FogOn;
using sdl::KickRasteriser;
using sdl::Projection;
using sdl::States;
using sdl::WorldViewMatrix;

namespace {

struct QuadStore {
    Vertex v[4];
    bool exists = false;
};
QuadStore Quads[NumQuadBuffers];

struct StreamVertex {
    float x, y, z, w;
    uint32_t colour; // RGBA bytes
    float u, v;
    float fog; // 1 - fog factor: GL's linear fog from 0 to 1 gives back the factor
};
static_assert(sizeof(StreamVertex) == 32, "stream vertices are packed");

constexpr int StreamCapacity = 16384; // quads per GL call
// A software rasteriser starts on a frame only when it is flushed: handing
// it every so many quads lets it draw the first while the rest are made.
constexpr int QuadsPerKick = 500;
int QuadsSinceKick = 0;
std::vector<StreamVertex> Stream;
std::vector<GLuint> StreamIndices;
int StreamQuads = 0;
GLuint StreamTexture = 0;
// Blending for the pending quads. An opaque quad (whole alpha in its texels
// and colour) comes out the same blended as not, since the usual blend then
// keeps the source exactly; so a block's ore overlay, blended, joins the
// opaque faces around it in one call instead of ending it.
bool StreamBlended = false;
bool StreamOpaque = true; // every pending quad is opaque
bool OneCallPerFace = false; // the literal path: flush after every face
uint32_t QuadDrawCalls = 0;  // GL draw calls of the stream, for the whole run
uint32_t QuadsSent = 0;      // and the quads they drew

// D3D's per-vertex linear fog: f = (end - depth) / (end - start), clamped.
float FogCoordinate(float depth)
{
    float start = FloatStates[RS_FOGSTART], end = FloatStates[RS_FOGEND];
    float f = end != start ? (end - depth) / (end - start) : (depth < end ? 1.0f : 0.0f);
    return 1.0f - Clamp01(f);
}

// Whether GL would draw nothing of a quad given in eye space: wound
// clockwise on screen while clockwise faces are culled, or wholly outside
// one side of the view volume. Only clear cases count (a margin keeps
// faces seen edge-on or touching the border for GL to decide), so the
// picture is the same; the software rasteriser is spared their vertices.
// Source alpha over the rest, added: with a whole source alpha the result
// is the source itself.
bool UsualBlend()
{
    return States[RS_SRCBLEND] == BLEND_SRCALPHA && States[RS_DESTBLEND] == BLEND_INVSRCALPHA &&
           States[RS_BLENDOP] == BLENDOP_ADD;
}

void Enable(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

bool GlWouldDrop(const StreamVertex* q)
{
    const float ax = q[2].x - q[1].x, ay = q[2].y - q[1].y, az = q[2].z - q[1].z;
    const float bx = q[3].x - q[1].x, by = q[3].y - q[1].y, bz = q[3].z - q[1].z;
    if (States[RS_CULLMODE] == CULL_CW) {
        // The eye sits at the origin: the face looks away when its winding
        // normal points away from the eye.
        const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        const float facing = nx * q[1].x + ny * q[1].y + nz * q[1].z;
        const float scale = std::sqrt((nx * nx + ny * ny + nz * nz) *
                                      (q[1].x * q[1].x + q[1].y * q[1].y + q[1].z * q[1].z));
        if (facing < -1e-3f * scale) return true;
    }
    // Clip space of the game's projection: -w < x, y < w and 0 < z < w.
    const float(*p)[4] = Projection.m;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; i++) {
        const float x = q[i].x * p[0][0] + q[i].y * p[1][0] + q[i].z * p[2][0] + q[i].w * p[3][0];
        const float y = q[i].x * p[0][1] + q[i].y * p[1][1] + q[i].z * p[2][1] + q[i].w * p[3][1];
        const float z = q[i].x * p[0][2] + q[i].y * p[1][2] + q[i].z * p[2][2] + q[i].w * p[3][2];
        const float w = q[i].x * p[0][3] + q[i].y * p[1][3] + q[i].z * p[2][3] + q[i].w * p[3][3];
        const float margin = 1e-3f * std::fabs(w) + 1e-6f;
        outside[0] += x < -w - margin;
        outside[1] += x > w + margin;
        outside[2] += y < -w - margin;
        outside[3] += y > w + margin;
        outside[4] += z < -margin;
        outside[5] += z > w + margin;
    }
    for (int plane = 0; plane < 6; plane++)
        if (outside[plane] == 4) return true;
    return false;
}

} // namespace

namespace sdl {

void FlushQuads()
{
    if (StreamQuads == 0) return;
    const StreamVertex* s = Stream.data();
    glBindTexture(GL_TEXTURE_2D, StreamTexture);
    glVertexPointer(4, GL_FLOAT, sizeof(StreamVertex), &s->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(StreamVertex), &s->colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(StreamVertex), &s->u);
    if (FogCoordPointer != nullptr) FogCoordPointer(GL_FLOAT, sizeof(StreamVertex), &s->fog);
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    if (blending != StreamBlended) Enable(GL_BLEND, StreamBlended);
    glDrawElements(GL_TRIANGLES, StreamQuads * 6, GL_UNSIGNED_INT, StreamIndices.data());
    if (blending != StreamBlended) Enable(GL_BLEND, blending);
    QuadDrawCalls++;
    QuadsSent += static_cast<uint32_t>(StreamQuads);
    StreamQuads = 0;
}

bool BlendChangeKeepsQuads(bool on)
{
    // The pending quads keep the blending they were given (turned on, quads
    // not yet blended must all be opaque); each quad that follows is looked
    // at as it comes (DevDrawQuad).
    if (StreamQuads == 0 || !on || StreamBlended) return true;
    return StreamOpaque && UsualBlend();
}

void KickRasteriser()
{
    glFlush();
    QuadsSinceKick = 0;
}

void SetupBatcher()
{
    Stream.assign(static_cast<size_t>(StreamCapacity) * 4, StreamVertex{});
    StreamIndices.resize(static_cast<size_t>(StreamCapacity) * 6);
    static const GLuint Order[6] = {1, 2, 3, 1, 3, 0}; // the quad's two triangles
    for (int q = 0; q < StreamCapacity; q++)
        for (int i = 0; i < 6; i++) StreamIndices[q * 6 + i] = static_cast<GLuint>(q * 4) + Order[i];
    StreamQuads = 0;

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (FogCoordPointer != nullptr) glEnableClientState(GL_FOG_COORD_ARRAY);
}

void ReleaseBatcher()
{
    StreamQuads = 0;
    Stream.clear();
    Stream.shrink_to_fit();
    StreamIndices.clear();
    StreamIndices.shrink_to_fit();
    for (QuadStore& q : Quads) q.exists = false;
}

} // namespace sdl

// --- The platform interface ---------------------------------------------------------

bool DevCreateQuad(int buffer, const Vertex vertices[4])
{
    if (Context == nullptr || buffer < 0 || buffer >= NumQuadBuffers || vertices == nullptr) return false;
    std::copy(vertices, vertices + 4, Quads[buffer].v);
    Quads[buffer].exists = true;
    return true;
}

void DevReleaseQuad(int buffer)
{
    if (buffer < 0 || buffer >= NumQuadBuffers) return;
    Quads[buffer].exists = false;
}

void DevDrawQuad(int buffer)
{
    if (Context == nullptr || buffer < 0 || buffer >= NumQuadBuffers || !Quads[buffer].exists) return;
    // Whether this quad may join the pending ones under their blending, or
    // they under its own.
    const bool blended = States[RS_ALPHABLENDENABLE] != 0;
    const bool opaque = BoundMap.opaque && (FaceColour >> 24) == 0xFF && UsualBlend();
    const bool joins = blended == StreamBlended || (blended ? StreamOpaque : opaque);
    if (StreamQuads > 0 && (StreamTexture != BoundMap.texture || StreamQuads == StreamCapacity || !joins))
        FlushQuads();
    if (StreamQuads == 0) {
        StreamBlended = blended;
        StreamOpaque = true;
    }
    StreamBlended = StreamBlended || blended;
    StreamTexture = BoundMap.texture;
    const float(*m)[4] = WorldViewMatrix().m;
    const bool fog = FogOn();
    StreamVertex* out = &Stream[static_cast<size_t>(StreamQuads) * 4];
    for (const Vertex& v : Quads[buffer].v) {
        out->x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
        out->y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
        out->z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
        out->w = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
        out->colour = FaceColour;
        out->u = BoundMap.u0 + v.u * BoundMap.du;
        out->v = BoundMap.v0 + v.v * BoundMap.dv;
        out->fog = fog ? FogCoordinate(out->z) : 0.0f;
        ++out;
    }
    // The literal path hands GL every face, as a plain renderer would.
    if (!OneCallPerFace && GlWouldDrop(out - 4)) return;
    StreamOpaque = StreamOpaque && opaque;
    ++StreamQuads;
    if (OneCallPerFace) {
        FlushQuads();
    } else if (++QuadsSinceKick == QuadsPerKick) {
        FlushQuads();
        KickRasteriser();
    }
}

void DevSetOneCallPerFace(bool on)
{
    if (Context != nullptr) FlushQuads();
    OneCallPerFace = on;
}

uint32_t DevQuadDrawCalls() { return QuadDrawCalls; }

uint32_t DevQuadsSent() { return QuadsSent; }
