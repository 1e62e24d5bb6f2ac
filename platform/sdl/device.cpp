// The 3D device on OpenGL 2.1 fixed function: context, render states,
// transforms, material, textures (each slot its own GL texture, the 16 x 16
// ones also in one atlas), the batched block quads and screenshots.
//
// Everything is drawn into an 800 x 600 framebuffer object, whatever the
// window's size; presenting copies it, scaled with its 4:3 kept, into the
// middle of the window. So the picture is the same in any window, and a
// screenshot is that picture. Without framebuffer objects (a very old
// driver) the game draws straight into the window's corner instead.
//
// Block quads are the hot path: the world pass draws one face at a time,
// which as one GL call each is far too slow on a software rasteriser. A face
// is instead transformed to eye space on the CPU, coloured, mapped into the
// atlas, and appended to a vertex stream that goes to GL in one call when a
// state that changes how it is drawn changes, every few hundred quads (so
// that the rasteriser can start), or at the end of the scene.
// The literal path (DevSetOneCallPerFace) sends each face on its own
// instead, through the same stream, so the two differ only in call count.
#include "core/picture.h"
#include "platform/platform.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// --- GL entry points past 1.1, fetched from the driver ----------------------

using BlendEquationFn = void(APIENTRY*)(GLenum);
using FogCoordPointerFn = void(APIENTRY*)(GLenum, GLsizei, const void*);
BlendEquationFn BlendEquation = nullptr;
FogCoordPointerFn FogCoordPointer = nullptr;

// Framebuffer objects: the core names of GL 3.0 / ARB_framebuffer_object,
// or the same functions of the EXT extensions.
struct FramebufferCalls {
    void(APIENTRY* genFramebuffers)(GLsizei, GLuint*);
    void(APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*);
    void(APIENTRY* bindFramebuffer)(GLenum, GLuint);
    GLenum(APIENTRY* checkFramebufferStatus)(GLenum);
    void(APIENTRY* genRenderbuffers)(GLsizei, GLuint*);
    void(APIENTRY* deleteRenderbuffers)(GLsizei, const GLuint*);
    void(APIENTRY* bindRenderbuffer)(GLenum, GLuint);
    void(APIENTRY* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    void(APIENTRY* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    void(APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
};
FramebufferCalls Fb{};

// The picture's framebuffer and its colour and depth renderbuffers, made
// the first time the window shows the picture at another size than its
// own; 0 before, and when the driver has none (the game then draws into
// the window whatever its size).
GLuint Target = 0, TargetColour = 0, TargetDepth = 0;
bool TargetFailed = false;
// Whether this frame is drawn into the picture's framebuffer (the window is
// not 800 x 600) or straight into the window's back buffer.
bool DrawingInTarget = false;
// A finished frame waiting to be shown: the rasteriser's threads draw it
// while the game prepares the next one (see DevPresent).
bool PresentPending = false;

SDL_GLContext Context = nullptr;
int Depth2D = 0;                 // nesting of Begin2D; game states wait while > 0

// --- States as the game set them; the device's own defaults until then ------

uint32_t States[RS_COUNT];
float FloatStates[RS_COUNT];

bool IsFloatState(RenderState s)
{
    return s == RS_FOGSTART || s == RS_FOGEND || s == RS_FOGDENSITY;
}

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
}

bool FogOn() { return States[RS_FOGENABLE] != 0 && States[RS_FOGVERTEXMODE] == FOG_LINEAR; }

// --- Transforms and colour ----------------------------------------------------

Matrix World = MatrixIdentity(), View = MatrixIdentity(), Projection = MatrixIdentity();
Matrix WorldView = MatrixIdentity();
bool WorldViewStale = false;

Material CurrentMaterial{};
uint32_t FaceColour = 0xFF000000; // RGBA bytes of every quad vertex

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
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

// --- Textures and the atlas ---------------------------------------------------

struct SlotTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool inAtlas = false;
};
SlotTexture Slots[NumTextureSlots];

// Every 16 x 16 image sits in the atlas at its slot's cell, with a border
// of repeated edge texels so that a face's edge never samples a neighbour.
// One extra cell is plain white, for quads drawn with no texture.
constexpr int AtlasImage = 16;
constexpr int AtlasCell = AtlasImage + 2;
constexpr int AtlasColumns = 16;
constexpr int AtlasRows = 8;
constexpr int AtlasWidth = AtlasColumns * AtlasCell;
constexpr int AtlasHeight = AtlasRows * AtlasCell;
constexpr int WhiteCell = NumTextureSlots;
static_assert(WhiteCell < AtlasColumns * AtlasRows, "the atlas holds every slot and the white cell");
GLuint Atlas = 0;

// Where the quad texture coordinates 0..1 of the bound slot land.
struct TextureMap {
    GLuint texture;
    float u0, v0, du, dv;
};
int BoundSlot = -1;
TextureMap BoundMap{};

TextureMap AtlasMap(int cell, bool whole)
{
    float x = static_cast<float>((cell % AtlasColumns) * AtlasCell);
    float y = static_cast<float>((cell / AtlasColumns) * AtlasCell);
    if (!whole) // the middle of the white cell, whatever the coordinates
        return {Atlas, (x + AtlasCell / 2) / AtlasWidth, (y + AtlasCell / 2) / AtlasHeight, 0, 0};
    return {Atlas, (x + 1) / AtlasWidth, (y + 1) / AtlasHeight,
            static_cast<float>(AtlasImage) / AtlasWidth, static_cast<float>(AtlasImage) / AtlasHeight};
}

void UpdateBoundMap()
{
    if (BoundSlot < 0 || Slots[BoundSlot].id == 0)
        BoundMap = AtlasMap(WhiteCell, false);
    else if (Slots[BoundSlot].inAtlas)
        BoundMap = AtlasMap(BoundSlot, true);
    else
        BoundMap = {Slots[BoundSlot].id, 0, 0, 1, 1};
}

void PutInAtlas(int cell, const uint8_t* rgba)
{
    uint8_t padded[AtlasCell * AtlasCell * 4];
    for (int y = 0; y < AtlasCell; y++) {
        int sy = std::clamp(y - 1, 0, AtlasImage - 1);
        for (int x = 0; x < AtlasCell; x++) {
            int sx = std::clamp(x - 1, 0, AtlasImage - 1);
            std::memcpy(&padded[(y * AtlasCell + x) * 4], &rgba[(sy * AtlasImage + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, Atlas);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (cell % AtlasColumns) * AtlasCell,
                    (cell / AtlasColumns) * AtlasCell, AtlasCell, AtlasCell, GL_RGBA,
                    GL_UNSIGNED_BYTE, padded);
}

GLuint MakeTexture(int width, int height, const void* rgba, GLint wrap)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// --- The quad stream ------------------------------------------------------------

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
bool OneCallPerFace = false; // the literal path: flush after every face
uint32_t QuadDrawCalls = 0;  // GL draw calls of the stream, for the whole run
uint32_t QuadsSent = 0;      // and the quads they drew
int SubpixelBits = 4;        // what GL promises at least, until the context says
int DepthBits = 16;          // asked for with the window; a driver may give more

void Flush()
{
    if (StreamQuads == 0) return;
    const StreamVertex* s = Stream.data();
    glBindTexture(GL_TEXTURE_2D, StreamTexture);
    glVertexPointer(4, GL_FLOAT, sizeof(StreamVertex), &s->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(StreamVertex), &s->colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(StreamVertex), &s->u);
    if (FogCoordPointer != nullptr) FogCoordPointer(GL_FLOAT, sizeof(StreamVertex), &s->fog);
    glDrawElements(GL_TRIANGLES, StreamQuads * 6, GL_UNSIGNED_INT, StreamIndices.data());
    QuadDrawCalls++;
    QuadsSent += static_cast<uint32_t>(StreamQuads);
    StreamQuads = 0;
}

// D3D's per-vertex linear fog: f = (end - depth) / (end - start), clamped.
float FogCoordinate(float depth)
{
    float start = FloatStates[RS_FOGSTART], end = FloatStates[RS_FOGEND];
    float f = end != start ? (end - depth) / (end - start) : (depth < end ? 1.0f : 0.0f);
    return 1.0f - Clamp01(f);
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

void ApplyAllStates()
{
    glViewport(0, 0, sdl::ScreenWidth, sdl::ScreenHeight);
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

template <typename Fn>
bool Fetch(Fn& fn, const char* name)
{
    void* p = SDL_GL_GetProcAddress(name);
    if (p == nullptr) p = SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str());
    fn = reinterpret_cast<Fn>(p);
    return fn != nullptr;
}

bool FetchFramebufferCalls()
{
    if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") &&
        !(SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
          SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit")))
        return false;
    return Fetch(Fb.genFramebuffers, "glGenFramebuffers") && Fetch(Fb.deleteFramebuffers, "glDeleteFramebuffers") &&
           Fetch(Fb.bindFramebuffer, "glBindFramebuffer") &&
           Fetch(Fb.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           Fetch(Fb.genRenderbuffers, "glGenRenderbuffers") &&
           Fetch(Fb.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           Fetch(Fb.bindRenderbuffer, "glBindRenderbuffer") &&
           Fetch(Fb.renderbufferStorage, "glRenderbufferStorage") &&
           Fetch(Fb.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Fetch(Fb.blitFramebuffer, "glBlitFramebuffer");
}

void ReleaseTarget()
{
    DrawingInTarget = false;
    if (Target != 0) {
        Fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
        Fb.deleteFramebuffers(1, &Target);
    }
    if (TargetColour != 0) Fb.deleteRenderbuffers(1, &TargetColour);
    if (TargetDepth != 0) Fb.deleteRenderbuffers(1, &TargetDepth);
    Target = TargetColour = TargetDepth = 0;
}

// The picture's own framebuffer, bound from here on. Its depth has the bits
// the window's own buffer has (16 asked for; a driver may give more), so
// that the picture comes out as it would in an 800 x 600 window.
void CreateTarget()
{
    if (!FetchFramebufferCalls()) return;
    GLint depthBits = 16;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    GLenum depthFormat = depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    Fb.genRenderbuffers(1, &TargetColour);
    Fb.bindRenderbuffer(GL_RENDERBUFFER, TargetColour);
    Fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sdl::ScreenWidth, sdl::ScreenHeight);
    Fb.genRenderbuffers(1, &TargetDepth);
    Fb.bindRenderbuffer(GL_RENDERBUFFER, TargetDepth);
    Fb.renderbufferStorage(GL_RENDERBUFFER, depthFormat, sdl::ScreenWidth, sdl::ScreenHeight);
    Fb.bindRenderbuffer(GL_RENDERBUFFER, 0);
    Fb.genFramebuffers(1, &Target);
    Fb.bindFramebuffer(GL_FRAMEBUFFER, Target);
    Fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, TargetColour);
    Fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, TargetDepth);
    if (Fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        SDL_Log("The picture's framebuffer is incomplete; drawing into the window");
        ReleaseTarget();
    }
}

// Copies the finished picture into the window: black around it, nearest
// sampling at whole-number scales, smooth otherwise.
void ShowPicture()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl::Window, &width, &height);
    PictureRect r = FitPicture(width, height);
    Fb.bindFramebuffer(GL_READ_FRAMEBUFFER, Target);
    Fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit and a clear are both cut by the scissor; text may have left it on.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Fb.blitFramebuffer(0, 0, sdl::ScreenWidth, sdl::ScreenHeight, r.x, r.y, r.x + r.w, r.y + r.h,
                       GL_COLOR_BUFFER_BIT, r.sharp ? GL_NEAREST : GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Chooses where the next frame is drawn: at the window's own size straight
// into it, with nothing to copy; at any other into the picture's
// framebuffer, made when first needed, and copied scaled when shown.
void ChooseDrawTarget()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl::Window, &width, &height);
    const bool scaled = width != sdl::ScreenWidth || height != sdl::ScreenHeight;
    if (scaled && Target == 0 && !TargetFailed) {
        CreateTarget();
        TargetFailed = Target == 0;
    }
    const bool inTarget = scaled && Target != 0;
    if (inTarget != DrawingInTarget) Fb.bindFramebuffer(GL_FRAMEBUFFER, inTarget ? Target : 0);
    DrawingInTarget = inTarget;
}

void SetupDevice()
{
    BlendEquation = reinterpret_cast<BlendEquationFn>(SDL_GL_GetProcAddress("glBlendEquation"));
    FogCoordPointer = reinterpret_cast<FogCoordPointerFn>(SDL_GL_GetProcAddress("glFogCoordPointer"));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glClearDepth(1.0);
    GLint bits = 4;
    glGetIntegerv(GL_SUBPIXEL_BITS, &bits);
    SubpixelBits = std::max(4, std::min(16, static_cast<int>(bits)));
    GLint depthBits = 16;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    DepthBits = std::max(16, std::min(32, static_cast<int>(depthBits)));
    TargetFailed = false;
    DrawingInTarget = PresentPending = false;

    std::vector<uint8_t> white(AtlasWidth * AtlasHeight * 4, 0xFF);
    Atlas = MakeTexture(AtlasWidth, AtlasHeight, white.data(), GL_CLAMP_TO_EDGE);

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

    UpdateFaceColour();
    UpdateBoundMap();
    ApplyAllStates();
}

} // namespace

// --- 2D drawing and slot lookup for sprites and text ----------------------------

namespace sdl {

void FinishPresent()
{
    if (!PresentPending || Context == nullptr) return;
    PresentPending = false;
    if (DrawingInTarget) {
        ShowPicture();
        Fb.bindFramebuffer(GL_FRAMEBUFFER, Target);
    }
    SDL_GL_SwapWindow(Window);
}

bool Begin2D()
{
    if (Context == nullptr) return false;
    if (Depth2D++ > 0) return true;
    Flush();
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

unsigned SlotTexture(int slot, int& width, int& height)
{
    if (slot < 0 || slot >= NumTextureSlots || Slots[slot].id == 0) return 0;
    width = Slots[slot].width;
    height = Slots[slot].height;
    return Slots[slot].id;
}

} // namespace sdl

// --- The platform interface ---------------------------------------------------------

bool DevCreate()
{
    if (Context != nullptr) return true;
    if (sdl::Window == nullptr) return false;
    Context = SDL_GL_CreateContext(sdl::Window);
    if (Context == nullptr) {
        SDL_Log("SDL_GL_CreateContext: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(sdl::Window, Context);
    sdl::LowerRasteriserPriority();
    SDL_GL_SetSwapInterval(1); // vsync where the display has one
    ResetStates();
    World = View = Projection = WorldView = MatrixIdentity();
    WorldViewStale = false;
    CurrentMaterial = Material{};
    BoundSlot = -1;
    Depth2D = 0;
    SetupDevice();
    return true;
}

void DevRelease()
{
    if (Context == nullptr) return;
    PresentPending = false;
    StreamQuads = 0;
    for (SlotTexture& t : Slots) {
        if (t.id != 0) glDeleteTextures(1, &t.id);
        t = SlotTexture{};
    }
    if (Atlas != 0) glDeleteTextures(1, &Atlas);
    Atlas = 0;
    Stream.clear();
    Stream.shrink_to_fit();
    StreamIndices.clear();
    StreamIndices.shrink_to_fit();
    for (QuadStore& q : Quads) q.exists = false;
    Depth2D = 0;
    ReleaseTarget();
    SDL_GL_DeleteContext(Context);
    Context = nullptr;
}

bool DevExists() { return Context != nullptr; }

bool DevBeginScene()
{
    if (Context == nullptr) return false;
    sdl::FinishPresent();
    ChooseDrawTarget();
    return true;
}

void DevEndScene()
{
    if (Context != nullptr) Flush();
}

void DevClear(uint32_t argb)
{
    if (Context == nullptr) return;
    Flush();
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 (argb >> 24) / 255.0f);
    // A clear writes depth whatever the game's depth-write state is.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (Depth2D == 0) glDepthMask(States[RS_ZWRITEENABLE] != 0 ? GL_TRUE : GL_FALSE);
    // The frame's first work for the rasteriser: handed over at once, it
    // clears while the first quads are made instead of waiting for them.
    glFlush();
    QuadsSinceKick = 0;
}

// Presenting waits for the software rasteriser to finish the frame. The
// frame is handed to it here and shown later: when the game waits for the
// refresh with time to spare, or else when the next frame begins, so that
// the rasteriser's threads draw while the game prepares that frame (what
// it sees and what hides what). The picture is the same either way.
void DevPresent()
{
    if (Context == nullptr) return;
    Flush();
    sdl::FinishPresent();
    glFlush();
    QuadsSinceKick = 0;
    PresentPending = true;
}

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
    if (Context != nullptr && ChangesDrawing(state)) Flush();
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

// Every texture is made with point filtering already.
void DevSetPointFilter() {}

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
        if (Context != nullptr) Flush();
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

bool DevCreateTexture(int slot, const uint8_t* png, size_t size)
{
    if (Context == nullptr || slot < 0 || slot >= NumTextureSlots) return false;
    sdl::RgbaImage image;
    if (!sdl::DecodePng(png, size, image)) return false;
    DevReleaseTexture(slot);
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
        // forget errors of earlier calls: only this texture's count
    }
    SlotTexture& t = Slots[slot];
    t.id = MakeTexture(image.width, image.height, image.pixels.data(), GL_REPEAT);
    if (t.id == 0 || glGetError() != GL_NO_ERROR) {
        if (t.id != 0) glDeleteTextures(1, &t.id);
        t = SlotTexture{};
        return false;
    }
    t.width = image.width;
    t.height = image.height;
    t.inAtlas = image.width == AtlasImage && image.height == AtlasImage;
    if (t.inAtlas) PutInAtlas(slot, image.pixels.data());
    if (slot == BoundSlot) UpdateBoundMap();
    return true;
}

void DevReleaseTexture(int slot)
{
    if (slot < 0 || slot >= NumTextureSlots) return;
    SlotTexture& t = Slots[slot];
    if (t.id != 0 && Context != nullptr) {
        Flush(); // pending quads may still sample it
        glDeleteTextures(1, &t.id);
    }
    t = SlotTexture{};
    if (slot == BoundSlot) UpdateBoundMap();
}

void DevSetTexture(int slot)
{
    BoundSlot = slot >= 0 && slot < NumTextureSlots ? slot : -1;
    UpdateBoundMap();
}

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

// Whether GL would draw nothing of a quad given in eye space: wound
// clockwise on screen while clockwise faces are culled, or wholly outside
// one side of the view volume. Only clear cases count (a margin keeps
// faces seen edge-on or touching the border for GL to decide), so the
// picture is the same; the software rasteriser is spared their vertices.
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

void DevDrawQuad(int buffer)
{
    if (Context == nullptr || buffer < 0 || buffer >= NumQuadBuffers || !Quads[buffer].exists) return;
    if (StreamQuads > 0 && (StreamTexture != BoundMap.texture || StreamQuads == StreamCapacity))
        Flush();
    StreamTexture = BoundMap.texture;
    if (WorldViewStale) {
        WorldView = MatrixMultiply(World, View);
        WorldViewStale = false;
    }
    const float(*m)[4] = WorldView.m;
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
    ++StreamQuads;
    if (OneCallPerFace) {
        Flush();
    } else if (++QuadsSinceKick == QuadsPerKick) {
        Flush();
        glFlush();
        QuadsSinceKick = 0;
    }
}

void DevSetOneCallPerFace(bool on)
{
    if (Context != nullptr) Flush();
    OneCallPerFace = on;
}

uint32_t DevQuadDrawCalls() { return QuadDrawCalls; }

uint32_t DevQuadsSent() { return QuadsSent; }

int DevSubpixelBits() { return SubpixelBits; }

int DevDepthBits() { return DepthBits; }

bool DevSaveScreenshot(const char* path)
{
    if (Context == nullptr || path == nullptr) return false;
    Flush();
    // Called between the end of the scene and the swap: the picture is
    // finished (and without our framebuffer, the back buffer is not yet
    // undefined by the swap).
    glReadBuffer(DrawingInTarget ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    std::vector<uint8_t> rgb(static_cast<size_t>(sdl::ScreenWidth) * sdl::ScreenHeight * 3);
    glReadPixels(0, 0, sdl::ScreenWidth, sdl::ScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return sdl::WritePngRgb(path, sdl::ScreenWidth, sdl::ScreenHeight, rgb.data(), true);
}
