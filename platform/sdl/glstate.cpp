// The game's render states, transforms and material as it set them, and how
// they go into GL's fixed function: the states GL has, the projection with
// D3D's depth range, and the colour every quad vertex gets. Sprites and text
// borrow a 2D state of their own in between (Begin2D, End2D), and the game's
// states are put back after them.
#include "core/matrix.h"
#include "platform/platform.h"
#include "platform/sdl/device_internal.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

namespace sdl {

uint32_t States[RS_COUNT];
float FloatStates[RS_COUNT];
Matrix Projection = MatrixIdentity();
uint32_t FaceColour = 0xFF000000;
int Depth2D = 0;

} // namespace sdl

using sdl::BlendEquation;
using sdl::Clamp01;
using sdl::Context;
using sdl::Depth2D;
using sdl::FaceColour;
using sdl::FloatStates;
using sdl::FlushQuads;
using sdl::FogOn;
using sdl::Projection;
using sdl::States;

namespace {

bool IsFloatState(RenderState s)
{
    return s == RS_FOGSTART || s == RS_FOGEND || s == RS_FOGDENSITY;
}

// --- Transforms and colour ----------------------------------------------------

Matrix World = MatrixIdentity(), View = MatrixIdentity();
Matrix WorldView = MatrixIdentity();
bool WorldViewStale = false;

Material CurrentMaterial{};

uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }

// Lit with no lights, a vertex is the material's ambient times the global
// ambient, with the diffuse alpha; unlit it keeps the white of a vertex
// without colour.
void UpdateFaceColour()
{
    if (States[RS_LIGHTING] == 0) {
        FaceColour = 0xFFFFFFFF;
        return;
    }
    uint32_t ambient = States[RS_AMBIENT];
    float ar = ((ambient >> 16) & 0xFF) / 255.0f, ag = ((ambient >> 8) & 0xFF) / 255.0f,
          ab = (ambient & 0xFF) / 255.0f;
    const Material& m = CurrentMaterial;
    FaceColour = ToByte(m.ambient[0] * ar) | (ToByte(m.ambient[1] * ag) << 8) |
                 (ToByte(m.ambient[2] * ab) << 16) | (ToByte(m.diffuse[3]) << 24);
}

// D3D clips depth to 0..w, GL to -w..w: z' = 2z - w after the projection.
void LoadProjection()
{
    Matrix p = Projection;
    for (int row = 0; row < 4; row++) p.m[row][2] = 2.0f * p.m[row][2] - p.m[row][3];
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&p.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity(); // quads arrive in eye space
}

// --- Render states into GL ------------------------------------------------------

GLenum BlendFactor(uint32_t factor)
{
    switch (factor) {
    case BLEND_ZERO: return GL_ZERO;
    case BLEND_ONE: return GL_ONE;
    case BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case 7: return GL_DST_ALPHA;
    case 8: return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR: return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
    }
}

void Enable(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void ApplyFogColour()
{
    uint32_t c = States[RS_FOGCOLOR];
    GLfloat colour[4] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                         0.0f};
    glFogfv(GL_FOG_COLOR, colour);
}

void ApplyState(RenderState s)
{
    uint32_t v = States[s];
    switch (s) {
    case RS_CULLMODE:
        // Clockwise on screen is clockwise in GL's window space too (both
        // pictures are the same way up), so D3D's clockwise cull is GL's
        // back-face cull with counter-clockwise fronts.
        Enable(GL_CULL_FACE, v == CULL_CW || v == CULL_CCW);
        glFrontFace(GL_CCW);
        glCullFace(v == CULL_CCW ? GL_FRONT : GL_BACK);
        break;
    case RS_ZENABLE: Enable(GL_DEPTH_TEST, v != 0); break;
    case RS_ZWRITEENABLE: glDepthMask(v != 0 ? GL_TRUE : GL_FALSE); break;
    case RS_SHADEMODE: glShadeModel(v == SHADE_FLAT ? GL_FLAT : GL_SMOOTH); break;
    case RS_FILLMODE: glPolygonMode(GL_FRONT_AND_BACK, v == FILL_WIREFRAME ? GL_LINE : GL_FILL); break;
    case RS_FOGENABLE:
    case RS_FOGVERTEXMODE: Enable(GL_FOG, FogOn()); break;
    case RS_FOGCOLOR: ApplyFogColour(); break;
    case RS_ALPHABLENDENABLE: Enable(GL_BLEND, v != 0); break;
    case RS_BLENDOP:
        if (BlendEquation != nullptr) BlendEquation(v == BLENDOP_MIN ? GL_MIN : GL_FUNC_ADD);
        break;
    case RS_SRCBLEND:
    case RS_DESTBLEND:
        glBlendFunc(BlendFactor(States[RS_SRCBLEND]), BlendFactor(States[RS_DESTBLEND]));
        break;
    default: break; // colour and fog distances are baked into the vertices
    }
}

// Whether a change of this state changes how the pending quads are drawn.
bool ChangesDrawing(RenderState s)
{
    switch (s) {
    case RS_NORMALIZENORMALS:
    case RS_ALPHATESTENABLE:
    case RS_FOGDENSITY:
    case RS_LIGHTING:
    case RS_AMBIENT: return false;
    default: return true;
    }
}

} // namespace

namespace sdl {

void ResetStates()
{
    std::fill(std::begin(States), std::end(States), 0u);
    std::fill(std::begin(FloatStates), std::end(FloatStates), 0.0f);
    States[RS_CULLMODE] = CULL_CCW;
    States[RS_ZENABLE] = 1;
    States[RS_ZWRITEENABLE] = 1;
    States[RS_SHADEMODE] = SHADE_GOURAUD;
    States[RS_FILLMODE] = FILL_SOLID;
    States[RS_LIGHTING] = 1;
    States[RS_FOGVERTEXMODE] = FOG_NONE;
    FloatStates[RS_FOGEND] = 1.0f;
    FloatStates[RS_FOGDENSITY] = 1.0f;
    States[RS_BLENDOP] = BLENDOP_ADD;
    States[RS_SRCBLEND] = BLEND_ONE;
    States[RS_DESTBLEND] = BLEND_ZERO;
    World = View = Projection = WorldView = MatrixIdentity();
    WorldViewStale = false;
    CurrentMaterial = Material{};
    UpdateFaceColour();
}

void ApplyAllStates()
{
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_ALPHA_TEST); // the game's alpha test lets every pixel through
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDepthFunc(GL_LEQUAL);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    glHint(GL_FOG_HINT, GL_FASTEST);
    for (int s = 0; s < RS_COUNT; s++) ApplyState(static_cast<RenderState>(s));
    LoadProjection();
}

const Matrix& WorldViewMatrix()
{
    if (WorldViewStale) {
        WorldView = MatrixMultiply(World, View);
        WorldViewStale = false;
    }
    return WorldView;
}

// --- The 2D state of sprites and text -------------------------------------------

bool Begin2D()
{
    if (Context == nullptr) return false;
    if (Depth2D++ > 0) return true;
    FlushQuads();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, ScreenWidth, ScreenHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    if (BlendEquation != nullptr) BlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    return true;
}

void End2D()
{
    if (Depth2D == 0 || --Depth2D > 0) return;
    if (Context != nullptr) ApplyAllStates();
}

} // namespace sdl

// --- The platform interface ---------------------------------------------------------

void DevSetRenderState(RenderState state, uint32_t value)
{
    if (state < 0 || state >= RS_COUNT) return;
    if (IsFloatState(state)) {
        float f;
        std::memcpy(&f, &value, sizeof f);
        DevSetRenderStateF(state, f);
        return;
    }
    if (States[state] == value) return;
    const bool keepsQuads = state == RS_ALPHABLENDENABLE && sdl::BlendChangeKeepsQuads(value != 0);
    if (Context != nullptr && ChangesDrawing(state) && !keepsQuads) FlushQuads();
    States[state] = value;
    if (state == RS_LIGHTING || state == RS_AMBIENT) UpdateFaceColour();
    if (Context != nullptr && Depth2D == 0) ApplyState(state);
}

void DevSetRenderStateF(RenderState state, float value)
{
    if (!IsFloatState(state)) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        DevSetRenderState(state, bits);
        return;
    }
    if (FloatStates[state] == value) return;
    // Fog distances are baked into the pending vertices, so they need no flush.
    FloatStates[state] = value;
}

void DevSetTransform(TransformKind kind, const Matrix& matrix)
{
    switch (kind) {
    case TS_WORLD:
        World = matrix;
        WorldViewStale = true;
        break;
    case TS_VIEW:
        // Pending quads are already in eye space: the view needs no flush.
        View = matrix;
        WorldViewStale = true;
        break;
    case TS_PROJECTION:
        if (std::memcmp(&Projection, &matrix, sizeof matrix) == 0) return;
        if (Context != nullptr) FlushQuads();
        Projection = matrix;
        if (Context != nullptr && Depth2D == 0) LoadProjection();
        break;
    }
}

void DevSetMaterial(const Material& material)
{
    CurrentMaterial = material;
    UpdateFaceColour();
}
