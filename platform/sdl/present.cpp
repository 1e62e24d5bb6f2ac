// A frame's way to the window: the scene begun where the frame is drawn,
// the clear, the frame handed to the rasteriser and shown later (the swap),
// and screenshots of the finished picture.
#include "platform/platform.h"
#include "platform/sdl/device_internal.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <vector>

namespace sdl {

bool PresentPending = false;
bool PresentedSinceWait = false;

void FinishPresent()
{
    if (!PresentPending || Context == nullptr) return;
    PresentPending = false;
    if (DrawingInTarget) ShowPicture();
    SDL_GL_SwapWindow(Window);
}

} // namespace sdl

using sdl::Context;
using sdl::Depth2D;
using sdl::DrawingInTarget;
using sdl::FlushQuads;
using sdl::KickRasteriser;
using sdl::PresentPending;
using sdl::States;

bool DevBeginScene()
{
    if (Context == nullptr) return false;
    sdl::FinishPresent();
    sdl::ChooseDrawTarget();
    return true;
}

void DevEndScene()
{
    if (Context != nullptr) FlushQuads();
}

void DevClear(uint32_t argb)
{
    if (Context == nullptr) return;
    FlushQuads();
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 (argb >> 24) / 255.0f);
    // A clear writes depth whatever the game's depth-write state is.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (Depth2D == 0) glDepthMask(States[RS_ZWRITEENABLE] != 0 ? GL_TRUE : GL_FALSE);
    // The frame's first work for the rasteriser: handed over at once, it
    // clears while the first quads are made instead of waiting for them.
    KickRasteriser();
}

// Presenting waits for the software rasteriser to finish the frame. The
// frame is handed to it here and shown later: when the game waits for the
// refresh with time to spare, or else when the next frame begins, so that
// the rasteriser's threads draw while the game prepares that frame (what
// it sees and what hides what). The picture is the same either way.
void DevPresent()
{
    if (Context == nullptr) return;
    FlushQuads();
    sdl::FinishPresent();
    KickRasteriser();
    PresentPending = true;
    sdl::PresentedSinceWait = true;
}

bool DevSaveScreenshot(const char* path)
{
    if (Context == nullptr || path == nullptr) return false;
    FlushQuads();
    // Called between the end of the scene and the swap: the picture is
    // finished (and without our framebuffer, the back buffer is not yet
    // undefined by the swap).
    glReadBuffer(DrawingInTarget ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    std::vector<uint8_t> rgb(static_cast<size_t>(sdl::ScreenWidth) * sdl::ScreenHeight * 3);
    glReadPixels(0, 0, sdl::ScreenWidth, sdl::ScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return sdl::WritePngRgb(path, sdl::ScreenWidth, sdl::ScreenHeight, rgb.data(), true);
}
