// The window and its event queue, fullscreen, the pointer, message boxes,
// files dropped onto the window, the clipboard, the clock and the
// executable's path.
#include "platform/platform.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <thread>

#include "core/picture.h"

namespace {

// SDL turns SIGINT and SIGTERM into the quit message; a closed terminal
// (SIGHUP) ends the game the same way, so that play is kept on the way out.
volatile sig_atomic_t HangUpSeen = 0;

void OnHangUp(int) { HangUpSeen = 1; }

void CatchHangUp()
{
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// The hang-up becomes a quit message here, outside the handler.
void PostHangUp()
{
    if (HangUpSeen == 0) return;
    HangUpSeen = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

namespace sdl {

SDL_Window* Window = nullptr;

namespace {

// The game hides the pointer before the window exists; the wish is kept
// here and applied whenever a window is made.
bool CursorShown = true;

// The size the window last had as a plain window (neither maximised nor
// fullscreen): what the next run opens at.
int PlainWidth = ScreenWidth, PlainHeight = ScreenHeight;
constexpr int MinimumWidth = 320, MinimumHeight = 240;

// When PlatformWaitForRefresh last returned.
std::chrono::steady_clock::time_point LastRefresh{};

// The window's picture was lost or shown anew since the game last asked.
bool PictureLost = false;

bool IsPlain(Uint32 flags)
{
    return (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void NotePlainSize()
{
    if (Window == nullptr || !IsPlain(SDL_GetWindowFlags(Window))) return;
    SDL_GetWindowSize(Window, &PlainWidth, &PlainHeight);
}

// A saved size larger than the screen (another monitor, a lower
// resolution) would open a window partly off the screen.
void FitToDisplay(int& width, int& height)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    width = std::max(width, MinimumWidth);
    height = std::max(height, MinimumHeight);
}

// Alt+Enter belongs to the window, not to the game: it is looked for among
// the key events, which are otherwise dropped.
void TakeKeyEvents()
{
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN)) > 0)
        for (int i = 0; i < n; i++) {
            const SDL_KeyboardEvent& key = events[i].key;
            if (key.repeat != 0) continue;
            sdl::LatchKeyPress(key.keysym.scancode);
            bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
            if (enter && (key.keysym.mod & KMOD_LALT) != 0 && sdl::AltEnterOn)
                PlatformToggleFullscreen();
        }
}

// Files dropped onto the window and not taken yet, oldest first. A pile
// the game never takes keeps only the latest few.
std::deque<std::string> Drops;
constexpr size_t DropLimit = 8;

// Drops come as events that own their text: each is taken here, its text
// freed, and none is ever the one message a frame takes (a frame's message
// would otherwise be spent on it, and the path lost with it).
void TakeDropEvents()
{
    SDL_Event events[16];
    int n;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_DROPFILE, SDL_DROPCOMPLETE)) > 0)
        for (int i = 0; i < n; i++) {
            const SDL_DropEvent& drop = events[i].drop;
            if (drop.type == SDL_DROPFILE && drop.file != nullptr) {
                if (Drops.size() == DropLimit) Drops.pop_front();
                Drops.emplace_back(drop.file);
            }
            SDL_free(drop.file); // null for the begin and end of a drop
        }
}

// SDL falls back to its offscreen driver when no display answers; a game
// nobody can see or close is worse than a clear failure, so such drivers
// count only when asked for by name (SDL_VIDEODRIVER).
bool DisplayAvailable()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

void SetWindowIcon(const uint8_t* png, size_t size)
{
    RgbaImage icon;
    if (!DecodePng(png, size, icon)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(Window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

void ApplyCursorMode()
{
    if (Window == nullptr) return;
    // Relative mode captures the pointer; it only works, and is only wanted,
    // while the window has the focus (SDL takes it back on focus).
    SDL_ShowCursor(CursorShown ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(CursorShown ? SDL_FALSE : SDL_TRUE);
}

} // namespace sdl

using sdl::Window;

bool PlatformCreateWindow(const char* title, const WindowPlacement& placement,
                          const uint8_t* iconPng, size_t iconSize)
{
    if (Window != nullptr) return true;
    // Closing the window is reported once, as a window event; SDL would
    // otherwise add a second quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The class the desktop entry names (StartupWMClass), so that the
    // window is matched with its menu entry and icon.
    // SDL reads it from the environment when the video starts.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "quarrow", 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "quarrow", 1);
    // The window manager may keep the screen as it is when fullscreen
    // loses the focus: the game pauses rather than vanishing.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    sdl::FitRasteriserThreads();
    CatchHangUp();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    if (!sdl::DisplayAvailable()) {
        std::fprintf(stderr, "No display (SDL video driver %s)\n", SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The GL visual is chosen with the window, so the depth buffer is asked for here.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int width = placement.width, height = placement.height;
    sdl::FitToDisplay(width, height);
    sdl::PlainWidth = width;
    sdl::PlainHeight = height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (Window == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(Window, sdl::MinimumWidth, sdl::MinimumHeight);
    if (iconPng != nullptr) sdl::SetWindowIcon(iconPng, iconSize);
    SDL_DisableScreenSaver();
    sdl::ApplyTextInput();
    SDL_RaiseWindow(Window);
    sdl::ApplyCursorMode();
    sdl::PadStart();
    return true;
}

bool PlatformGetWindowPlacement(WindowPlacement& placement)
{
    if (Window == nullptr) return false;
    sdl::NotePlainSize();
    Uint32 flags = SDL_GetWindowFlags(Window);
    placement.width = sdl::PlainWidth;
    placement.height = sdl::PlainHeight;
    placement.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    placement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    return true;
}

void PlatformToggleFullscreen()
{
    if (Window == nullptr) return;
    sdl::NotePlainSize();
    bool fullscreen = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PlatformDestroyWindow()
{
    if (Window != nullptr) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    sdl::PadStop();
    while (TTF_WasInit() > 0) TTF_Quit();
    SDL_Quit();
}

bool PlatformWindowExists() { return Window != nullptr; }

namespace {

// What one taken event means to the game; window events that only change
// how the picture is shown are dealt with here.
int Translate(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) return MSG_QUIT;
    if (event.type != SDL_WINDOWEVENT) return MSG_OTHER;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return MSG_QUIT;
    case SDL_WINDOWEVENT_FOCUS_LOST: return MSG_FOCUS_LOST;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sdl::NotePlainSize();
        sdl::PictureLost = true;
        return MSG_OTHER;
    // What the window showed may be gone: the frame is drawn again even
    // when nothing in it changed.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED: sdl::PictureLost = true; return MSG_OTHER;
    default: return MSG_OTHER;
    }
}

void DropInputEvents()
{
    // The game reads keys, mouse and pads as device state, so their events
    // are only dropped (a pad's arrival or removal is acted on first);
    // pumping has already updated that state. Presses are latched first:
    // one let go before the next read is still seen held by it. Typed text
    // and dropped files are kept for the game to take when it reads them.
    sdl::TakeKeyEvents();
    sdl::TakeTextEvents();
    sdl::TakePadEvents();
    sdl::TakeDropEvents();
    SDL_Event events[16];
    int n;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN)) > 0)
        for (int i = 0; i < n; i++) sdl::LatchMouseButton(events[i].button.button);
    SDL_FlushEvents(SDL_KEYUP, SDL_MOUSEWHEEL);
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
}

} // namespace

int PlatformPeekMessage()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return MSG_NONE;
    PostHangUp();
    sdl::PadBeforePump();
    SDL_PumpEvents();
    DropInputEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0)
        return MSG_NONE;
    return Translate(event);
}

int PlatformWaitMessage(int32_t ms)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return MSG_NONE;
    SDL_Event event;
    // Key and mouse events wake the wait too; they are dropped and the wait
    // goes on, so that only a message of the window ends it early.
    sdl::FinishPresent();
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 0)
            return PlatformPeekMessage();
        DropInputEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return Translate(event);
    }
}

bool PlatformWindowHidden()
{
    if (Window == nullptr) return false;
    Uint32 flags = SDL_GetWindowFlags(Window);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 || (flags & SDL_WINDOW_SHOWN) == 0;
}

namespace sdl {

int FrameRate = 0;

void ApplySwapInterval()
{
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    // Only the display's own rate waits in the swap; a rate of the game's
    // own is paced by PlatformWaitForRefresh.
    SDL_GL_SetSwapInterval(FrameRate == 0 ? 1 : 0);
}

} // namespace sdl

void PlatformSetFrameRate(int perSecond)
{
    if (perSecond < 0) perSecond = -1;
    if (perSecond == sdl::FrameRate) return;
    sdl::FrameRate = perSecond;
    sdl::ApplySwapInterval();
}

bool PlatformPictureLost()
{
    const bool lost = sdl::PictureLost;
    sdl::PictureLost = false;
    return lost;
}

void PlatformWaitForRefresh()
{
    using namespace std::chrono;
    const bool presented = sdl::PresentedSinceWait;
    sdl::PresentedSinceWait = false;
    // A late frame's swap waits for the next frame to begin; when that one
    // draws nothing, it is shown now.
    if (!presented) sdl::FinishPresent();
    int hz = 60;
    SDL_DisplayMode mode{};
    if (Window != nullptr && SDL_GetWindowDisplayMode(Window, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    // The game's own rate; unlimited draws on at once, but a frame that
    // drew nothing sleeps a refresh rather than spin.
    if (sdl::FrameRate > 0) hz = sdl::FrameRate;
    else if (sdl::FrameRate < 0 && presented) hz = 0;
    // Nobody is looking at a window without the focus: ten frames a second.
    if (Window != nullptr && (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) == 0 && (hz == 0 || hz > 10))
        hz = 10;
    auto now = steady_clock::now();
    if (hz == 0) {
        sdl::FinishPresent();
        sdl::LastRefresh = steady_clock::now();
        return;
    }
    auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / hz));
    auto due = sdl::LastRefresh + period;
    // With time to spare the frame is shown now; a late one is shown when
    // the next frame begins, which is prepared meanwhile.
    if (now < due) {
        sdl::FinishPresent();
        now = steady_clock::now();
    }
    // Far behind (a slow frame, the first call): start counting afresh.
    if (now < due) std::this_thread::sleep_until(due);
    sdl::LastRefresh = now < due ? due : now;
}

void PlatformPostQuit()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void PlatformShowCursor(bool show)
{
    if (sdl::CursorShown == show) return;
    sdl::CursorShown = show;
    sdl::ApplyCursorMode();
}

bool PlatformGetWindowRect(int32_t rect[4])
{
    if (Window == nullptr) return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Window, &x, &y);
    SDL_GetWindowSize(Window, &w, &h);
    rect[0] = x;
    rect[1] = y;
    rect[2] = x + w;
    rect[3] = y + h;
    return true;
}

void PlatformSetCursorPos(int32_t x, int32_t y)
{
    if (Window == nullptr) return;
    int left = 0, top = 0, width = 0, height = 0, drawW = 0, drawH = 0;
    SDL_GetWindowPosition(Window, &left, &top);
    SDL_GetWindowSize(Window, &width, &height);
    SDL_GL_GetDrawableSize(Window, &drawW, &drawH);
    if (drawW <= 0 || drawH <= 0) drawW = width, drawH = height;
    // The point is in the picture; the picture sits somewhere in the
    // drawable, whose pixels may be smaller than the window's (HiDPI).
    PictureRect r = FitPicture(drawW, drawH);
    double px = r.x + static_cast<double>(x - left) * r.w / PictureWidth;
    double py = r.y + static_cast<double>(y - top) * r.h / PictureHeight;
    SDL_WarpMouseInWindow(Window, static_cast<int>(px * width / drawW), static_cast<int>(py * height / drawH));
}

void PlatformMessageBox(const char* text)
{
    if (text == nullptr) text = "";
    sdl::FinishPresent(); // the last frame stays behind the box
    std::fprintf(stderr, "ERRORE: %s\n", text);
    std::fflush(stderr);

    // Without a display there is nobody to press OK: standard error is enough.
    bool ownVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        ownVideo = true;
    }
    if (!sdl::DisplayAvailable()) {
        if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // The pointer must be free to reach the OK button.
    if (Window != nullptr) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (!sdl::ShowBoxInOwnProcess(text))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "ERRORE", sdl::WrapForBox(text).c_str(), Window);
    sdl::ApplyCursorMode();
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int32_t PlatformClock()
{
    static const auto origin = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - origin;
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

int32_t PlatformTime() { return static_cast<int32_t>(std::time(nullptr)); }

void PlatformExePath(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
    // A path that fills the buffer may have been cut: unknown, not wrong.
    if (n <= 0 || static_cast<size_t>(n) >= size - 1) {
        buffer[0] = '\0';
        return;
    }
    buffer[n] = '\0';
}

bool PlatformSetClipboardText(const char* text)
{
    // The clipboard belongs to the window's connection to the desktop.
    if (Window == nullptr) return false;
    return SDL_SetClipboardText(text != nullptr ? text : "") == 0;
}

bool PlatformTakeDroppedFile(char* out, size_t size)
{
    if (out == nullptr || size == 0) return false;
    while (!sdl::Drops.empty()) {
        std::string path = std::move(sdl::Drops.front());
        sdl::Drops.pop_front();
        // A path cut short would name another file: one too long for the
        // caller is passed over.
        if (path.size() < size) {
            std::memcpy(out, path.c_str(), path.size() + 1);
            return true;
        }
    }
    out[0] = '\0';
    return false;
}
