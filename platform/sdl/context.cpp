// The 3D device on OpenGL 2.1 fixed function, made of parts that share
// device_internal.h: the game's states (glstate.cpp), the batched block
// quads (batcher.cpp), the slots' textures and their atlas (atlas.cpp),
// where a frame is drawn (target.cpp) and its way to the window
// (present.cpp). Here the GL context is made and let go, what the driver
// offers is read, and the parts are set up on a new context in order.
#include "platform/platform.h"
#include "platform/sdl/device_internal.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

namespace sdl {

SDL_GLContext Context = nullptr;
BlendEquationFn BlendEquation = nullptr;
FogCoordPointerFn FogCoordPointer = nullptr;

} // namespace sdl

using sdl::BlendEquation;
using sdl::BlendEquationFn;
using sdl::Context;
using sdl::FogCoordPointer;
using sdl::FogCoordPointerFn;

namespace {

int SubpixelBits = 4; // what GL promises at least, until the context says
int DepthBits = 16;   // asked for with the window; a driver may give more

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
    sdl::ResetTarget();
    sdl::PresentPending = false;
    sdl::CreateAtlas();
    sdl::SetupBatcher();
    sdl::ApplyAllStates();
}

} // namespace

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
    sdl::ApplySwapInterval();
    sdl::ResetStates();
    sdl::Depth2D = 0;
    SetupDevice();
    return true;
}

void DevRelease()
{
    if (Context == nullptr) return;
    sdl::PresentPending = false;
    sdl::ReleaseTextures();
    sdl::ReleaseBatcher();
    sdl::Depth2D = 0;
    sdl::ReleaseTarget();
    SDL_GL_DeleteContext(Context);
    Context = nullptr;
}

bool DevExists() { return Context != nullptr; }

int DevSubpixelBits() { return SubpixelBits; }

int DevDepthBits() { return DepthBits; }
