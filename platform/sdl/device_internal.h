// What the parts of the OpenGL device share among themselves: the context
// (context.cpp), the game's states as it set them (glstate.cpp), the block
// quads' stream (batcher.cpp), the slots' textures and the atlas
// (atlas.cpp), where a frame is drawn (target.cpp) and a frame's way to the
// window (present.cpp). Seen by none of the platform's other files.
#pragma once
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdint>

#include "core/matrix.h"
#include "platform/platform.h"

namespace sdl {

// --- The context and the driver's entry points past GL 1.1 (context.cpp) ------

extern SDL_GLContext Context; // null while there is no device

using BlendEquationFn = void(APIENTRY*)(GLenum);
using FogCoordPointerFn = void(APIENTRY*)(GLenum, GLsizei, const void*);
extern BlendEquationFn BlendEquation;     // null when the driver has none
extern FogCoordPointerFn FogCoordPointer; // null when the driver has none

// --- The game's states, transforms and material (glstate.cpp) -----------------

// States as the game set them; the device's own defaults until then.
extern uint32_t States[RS_COUNT];
extern float FloatStates[RS_COUNT];
extern Matrix Projection;
extern uint32_t FaceColour; // RGBA bytes of every quad vertex
extern int Depth2D;         // nesting of Begin2D; game states wait while > 0

inline bool FogOn() { return States[RS_FOGENABLE] != 0 && States[RS_FOGVERTEXMODE] == FOG_LINEAR; }

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// A new context: the states, transforms and material back to the device's
// defaults, and the face colour they give.
void ResetStates();
// Puts every state the game set into GL, with the projection.
void ApplyAllStates();
// The world transform times the view: quads go to GL in eye space.
const Matrix& WorldViewMatrix();

// --- The block quads' stream (batcher.cpp) -----------------------------------

// Draws the pending quads in one call: before a state, transform or texture
// they were made with changes, before 2D drawing and at the frame's end.
void FlushQuads();
// Whether the pending quads can still go in one call when the game turns
// blending on or off (`on`): they keep the blending they were given.
bool BlendChangeKeepsQuads(bool on);
// Hands the rasteriser what it has been given so far, so that it starts on
// it, and starts the count to the next such hand-over afresh.
void KickRasteriser();
// The stream of a new context (the vertex arrays on), and its end.
void SetupBatcher();
void ReleaseBatcher();

// --- The slots' textures and the atlas (atlas.cpp) ----------------------------

// Where the quad texture coordinates 0..1 of the bound slot land.
struct TextureMap {
    GLuint texture;
    float u0, v0, du, dv;
    bool opaque; // every texel's alpha is whole
};
extern TextureMap BoundMap;

// A new context's atlas, all white, with no slot bound.
void CreateAtlas();
// Deletes every slot's texture and the atlas.
void ReleaseTextures();

// --- Where the frame is drawn (target.cpp) -------------------------------------

// Whether this frame is drawn into the picture's framebuffer (the window is
// not 800 x 600) or straight into the window's back buffer.
extern bool DrawingInTarget;

// A new context: drawing into the window, the framebuffer not yet tried.
void ResetTarget();
// Chooses where the next frame is drawn (at the start of each scene).
void ChooseDrawTarget();
// Copies the finished picture, scaled, into the window's back buffer; the
// picture's framebuffer stays bound for drawing.
void ShowPicture();
void ReleaseTarget();

// --- A frame's way to the window (present.cpp) --------------------------------

// A finished frame waiting to be shown: the rasteriser's threads draw it
// while the game prepares the next one (see DevPresent).
extern bool PresentPending;

} // namespace sdl
