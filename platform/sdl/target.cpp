// Where a frame is drawn. At the window's own size, 800 x 600, straight into
// it; at any other into the picture's own 800 x 600 framebuffer object,
// which presenting copies, scaled with its 4:3 kept, into the middle of the
// window. So the picture is the same in any window, and a screenshot is
// that picture. Without framebuffer objects (a very old driver) the game
// draws straight into the window's corner instead.
#include "core/picture.h"
#include "platform/sdl/device_internal.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

namespace sdl {

bool DrawingInTarget = false;

} // namespace sdl

namespace {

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
        sdl::ReleaseTarget();
    }
}

} // namespace

namespace sdl {

void ResetTarget()
{
    TargetFailed = false;
    DrawingInTarget = false;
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

// Chooses where the next frame is drawn: at the window's own size straight
// into it, with nothing to copy; at any other into the picture's
// framebuffer, made when first needed, and copied scaled when shown.
void ChooseDrawTarget()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window, &width, &height);
    const bool scaled = width != ScreenWidth || height != ScreenHeight;
    if (scaled && Target == 0 && !TargetFailed) {
        CreateTarget();
        TargetFailed = Target == 0;
    }
    const bool inTarget = scaled && Target != 0;
    if (inTarget != DrawingInTarget) Fb.bindFramebuffer(GL_FRAMEBUFFER, inTarget ? Target : 0);
    DrawingInTarget = inTarget;
}

// Copies the finished picture into the window: black around it, nearest
// sampling at whole-number scales, smooth otherwise. Drawing then goes on in
// the picture's framebuffer.
void ShowPicture()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window, &width, &height);
    PictureRect r = FitPicture(width, height);
    Fb.bindFramebuffer(GL_READ_FRAMEBUFFER, Target);
    Fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit and a clear are both cut by the scissor; text may have left it on.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Fb.blitFramebuffer(0, 0, ScreenWidth, ScreenHeight, r.x, r.y, r.x + r.w, r.y + r.h,
                       GL_COLOR_BUFFER_BIT, r.sharp ? GL_NEAREST : GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    Fb.bindFramebuffer(GL_FRAMEBUFFER, Target);
}

} // namespace sdl
