// The narrow layer between the game and the machine: the window and its
// messages, the clock, message boxes, the 3D device with its font and sprite
// batcher, sound, and keyboard and mouse reading. Two implementations sit behind
// these free functions: SDL2 + OpenGL (platform/sdl) and a headless one for
// tests (platform/headless). Game code never includes SDL or GL headers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/matrix.h"
#include "core/sound.h"
#include "core/textures.h"

// --- Window, messages, cursor -------------------------------------------

// How the window opens, and what the game remembers of it between runs: the
// size it has as a plain window, and whether it is maximised or fullscreen.
struct WindowPlacement {
    int width = 800, height = 600;
    bool maximised = false;
    bool fullscreen = false; // desktop fullscreen: the screen keeps its mode
};

// Creates the window: resizable, titled, with the icon decoded from
// `iconPng`, centred at the placement's size (or maximised, or fullscreen);
// disables the screen saver. The game's 800 x 600 picture is shown in it
// scaled with its aspect kept. Alt+Enter switches fullscreen on and off by
// itself (F11 is the game's own `fullscreen` control). Text input is off:
// no on-screen keyboard is ever raised. False on failure.
bool PlatformCreateWindow(const char* title, const WindowPlacement& placement,
                          const uint8_t* iconPng, size_t iconSize);
void PlatformDestroyWindow();
// The placement to remember: the last plain-window size and the states now.
// False without a window.
bool PlatformGetWindowPlacement(WindowPlacement& placement);
// Between the window and desktop fullscreen, as Alt+Enter does.
void PlatformToggleFullscreen();
// Whether left Alt + Enter switches fullscreen (the window's own chord; the
// game then does not see that Enter): on unless the game has bound left Alt
// to an action of its own. Right Alt (AltGr) + Enter never does.
void PlatformSetAltEnter(bool on);
bool PlatformWindowExists();

enum PlatformMessage : int {
    MSG_NONE = 0,  // nothing pending
    MSG_QUIT = 1,  // the quit message (window closed or a posted quit)
    MSG_OTHER = 2, // any other message, already dispatched
    MSG_FOCUS_LOST = 3, // the window has lost the keyboard focus
};
// Takes at most one pending message without waiting. Keyboard and mouse
// events are drained on every call so they never pile up; the game reads
// the devices' state instead.
int PlatformPeekMessage();
// Waits up to `ms` milliseconds for a message, then takes one as
// PlatformPeekMessage does: the loop of a window nobody sees.
int PlatformWaitMessage(int32_t ms);
// Posts the quit message; a later PlatformPeekMessage returns MSG_QUIT.
void PlatformPostQuit();
// True while the window is minimised or hidden: a drawn frame is not seen.
bool PlatformWindowHidden();
// Waits until one frame's time has passed since the last call: a refresh
// of the display (60 Hz when the display does not say), or the rate chosen
// by PlatformSetFrameRate; returns at once when presenting has already
// waited for it. A frame that presented nothing always waits at least a
// refresh (the loop of a game at rest sleeps, whatever the rate), and a
// window without the keyboard focus at least a tenth of a second.
void PlatformWaitForRefresh();
// Frames a second: 0 as the display refreshes (the swap waits for it where
// it can), a positive rate (the swap does not wait; PlatformWaitForRefresh
// paces), negative as many as the machine draws.
void PlatformSetFrameRate(int perSecond);
// True once after the window's picture was lost or shown anew (uncovered,
// resized, restored, switched to or from fullscreen): the next frame must
// be drawn even if nothing in it changed.
bool PlatformPictureLost();

// Shown: the pointer is free to leave the window. Hidden: it is captured,
// and the mouse reports relative motion.
void PlatformShowCursor(bool show);
// Window rectangle in screen coordinates: left, top, right, bottom.
bool PlatformGetWindowRect(int32_t rect[4]);
// Puts the hidden pointer at a screen position, given as the window's
// top-left corner plus a point of the 800 x 600 picture (wherever the
// picture sits in the window at its present size).
void PlatformSetCursorPos(int32_t x, int32_t y);

// A modal box titled "ERRORE" with a warning icon and OK; the text also goes
// to standard error, so that it is seen without a display.
void PlatformMessageBox(const char* text);
// The program started to show one such box (by PlatformMessageBox): shows
// it and returns the program's exit status; -1 for the game itself.
int PlatformMessageBoxProcess(int argc, char** argv);

// --- Time and files -------------------------------------------------------

// Milliseconds of a monotonic clock with an arbitrary origin.
int32_t PlatformClock();
// Calendar time in seconds.
int32_t PlatformTime();
// Full path of the running executable ("" when unknown).
void PlatformExePath(char* buffer, size_t size);

// --- Graphics device ------------------------------------------------------

// Creates the GL context (16-bit depth, vsync where there is one).
bool DevCreate();
void DevRelease();
bool DevExists();

bool DevBeginScene();
void DevEndScene();
// Clears colour to a packed 0xAARRGGBB and depth to 1.0.
void DevClear(uint32_t argb);
void DevPresent();

// Render states the game sets, with the values the game uses.
enum RenderState : int {
    RS_CULLMODE,          // CULL_NONE, CULL_CW, CULL_CCW (clockwise on screen culled)
    RS_ZENABLE,           // 0 / 1
    RS_ZWRITEENABLE,      // 0 / 1
    RS_NORMALIZENORMALS,  // 0 / 1 (no effect without lights)
    RS_SHADEMODE,         // SHADE_FLAT, SHADE_GOURAUD
    RS_FILLMODE,          // FILL_SOLID, FILL_WIREFRAME
    RS_LIGHTING,          // 0 / 1
    RS_AMBIENT,           // packed 0xAARRGGBB
    RS_FOGENABLE,         // 0 / 1
    RS_FOGVERTEXMODE,     // FOG_NONE, FOG_LINEAR
    RS_FOGSTART,          // float, through DevSetRenderStateF
    RS_FOGEND,            // float
    RS_FOGDENSITY,        // float
    RS_FOGCOLOR,          // packed 0x00RRGGBB
    RS_ALPHABLENDENABLE,  // 0 / 1
    RS_ALPHATESTENABLE,   // 0 / 1 (every pixel passes)
    RS_BLENDOP,           // BLENDOP_ADD, BLENDOP_MIN
    RS_SRCBLEND,          // BLEND_*
    RS_DESTBLEND,         // BLEND_*
    RS_COUNT
};
enum : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum : uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };
enum : uint32_t { FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum : uint32_t { FOG_NONE = 0, FOG_LINEAR = 3 };
enum : uint32_t { BLENDOP_ADD = 1, BLENDOP_MIN = 4 };
enum : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
};
void DevSetRenderState(RenderState state, uint32_t value);
void DevSetRenderStateF(RenderState state, float value);
// Point filtering for minification and magnification on stage 0.
void DevSetPointFilter();

enum TransformKind : int { TS_WORLD = 0, TS_VIEW = 1, TS_PROJECTION = 2 };
// Matrices in the game's left-handed row-vector convention, depth 0..1.
void DevSetTransform(TransformKind kind, const Matrix& matrix);

// With lighting on, white ambient and no lights, a face's colour is the
// material's ambient colour and its alpha the diffuse alpha (0..1 each).
struct Material {
    float diffuse[4]; // r, g, b, a
    float ambient[4]; // r, g, b, a
};
void DevSetMaterial(const Material& material);

constexpr int NumTextureSlots = TextureSlots; // one per row of core/textures.h
// Creates texture `slot` from an embedded PNG image; false on failure.
bool DevCreateTexture(int slot, const uint8_t* png, size_t size);
void DevReleaseTexture(int slot);
// Binds a slot to stage 0; -1 unbinds.
void DevSetTexture(int slot);

// One vertex of a block quad: position, normal, texture coordinates.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(Vertex) == 32, "a vertex is eight floats");
constexpr int NumQuadBuffers = 3;
// Stores quad `buffer` (0..2): four vertices drawn as triangles (1,2,3),(1,3,0).
bool DevCreateQuad(int buffer, const Vertex vertices[4]);
void DevReleaseQuad(int buffer);
// Draws quad `buffer` with the current world transform, material, texture
// and states. Calls may be batched; the picture is the same as one by one.
void DevDrawQuad(int buffer);
// With `on`, every DevDrawQuad goes to the driver as a draw call of its own,
// the way a renderer without batching would send it; the default (off)
// gathers faces into few calls. The picture is the same either way: the
// switch is there to measure and check what batching saves.
void DevSetOneCallPerFace(bool on);
// Draw calls the block quads have cost since the program started (0 where
// nothing reaches a driver).
uint32_t DevQuadDrawCalls();
// Quads handed to the driver since the program started (0 where nothing
// reaches a driver): the ones it must set up and rasterise.
uint32_t DevQuadsSent();
// The rasteriser places corners on a grid of 2^-bits of a pixel: its
// sub-pixel bits (at least 4, as GL promises; 8 where nothing reaches a
// driver).
int DevSubpixelBits();
// Bits of the depth buffer the picture is drawn into (16 where nothing
// reaches a driver; a picture drawn at another window size keeps up to 24).
int DevDepthBits();

// Writes the game's 800 x 600 picture to a PNG file; call it before
// present. False on failure.
bool DevSaveScreenshot(const char* path);

// --- Font -------------------------------------------------------------------

// The one font: 13 px italic, antialiased.
bool FontCreate();
void FontRelease();
// Draws `text` left- and top-aligned in the rectangle, clipped to it.
void FontDrawText(const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint32_t argb);

// --- Sprite batcher ---------------------------------------------------------

bool SpriteCreate();
void SpriteRelease();
// Begins a batch in alpha-blend mode, in 800 x 600 pixel space, y down.
void SpriteBegin();
// Draws the source rectangle of a texture slot with its top-left corner at
// (-centreX, -centreY) multiplied by the sprite transform, modulated by argb.
void SpriteDraw(int slot, int32_t srcLeft, int32_t srcTop, int32_t srcRight, int32_t srcBottom,
                float centreX, float centreY, uint32_t argb);
void SpriteEnd();
// The 2D transform: a scaling about the origin.
void SpriteSetScale(float sx, float sy);

// --- Sound ------------------------------------------------------------------

// Opens the audio device and loads the embedded sounds. Without a device
// the game runs silent: one line on standard error and false, never a box.
bool AudioOpen();
void AudioClose();
// Starts a sound on a free channel of a few, so none cuts off the last of
// its kind; never waits. Nothing plays while the window is minimised or
// without a device.
void AudioPlay(SoundId id);
// Loudness of every sound, 0 (silent) to 100 percent.
void AudioSetVolume(int percent);

// --- Input ------------------------------------------------------------------

bool InputCreate();
void InputRelease();
// 256 bytes by PC set-1 scan code, 0x80 while held, and 0x01 beside it when
// the key went down since the last read (a press let go before this read
// still reads held, once). False when the read failed.
bool InputReadKeyboard(uint8_t keys[256]);
void InputAcquireKeyboard();
// 20 bytes: relative x, y, wheel (int32 each, motion since the last read),
// then 8 button bytes (0 left, 1 right), non-zero while held (0x80, with
// 0x01 when pressed since the last read, as keys).
bool InputReadMouse(uint8_t mouse[20]);
void InputAcquireMouse();

// The game controller in use: the first one plugged in. Pads plugged in or
// out at any time are taken up or let go by the message pump; mappings come
// from SDL's own list, SDL_GAMECONTROLLERCONFIG and a "gamecontrollerdb.txt"
// in the game's folder. Buttons and axes in SDL's GameController order.
enum PadButton : int {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_GUIDE, PAD_START,
    PAD_LEFTSTICK, PAD_RIGHTSTICK, PAD_LEFTSHOULDER, PAD_RIGHTSHOULDER,
    PAD_DPUP, PAD_DPDOWN, PAD_DPLEFT, PAD_DPRIGHT,
    NumPadButtons
};
enum PadAxis : int {
    PAD_LEFTX, PAD_LEFTY, PAD_RIGHTX, PAD_RIGHTY, PAD_LEFTTRIGGER, PAD_RIGHTTRIGGER,
    NumPadAxes
};
struct PadReading {
    uint8_t connected = 0;                // 1 while a pad is in use
    uint8_t buttons[NumPadButtons] = {};  // non-zero while held
    uint8_t pressed[NumPadButtons] = {};  // non-zero when it went down since the last read
    int16_t axes[NumPadAxes] = {};        // sticks -32768..32767 (down and right positive), triggers 0..32767
};
// The pad's state now; all zero with `connected` 0 when there is none.
void InputReadPad(PadReading& pad);
// Adds the pad mappings of a gamecontrollerdb.txt file (SDL's format, one
// pad a line) to those SDL knows; call it once the window exists. A
// missing file is passed over in silence; lines that cannot be used are
// reported in one line on standard error and the others kept.
void InputAddPadMappings(const char* path);
// The name the key at a set-1 position carries on the player's keyboard
// layout ("Z" for the W position on a French keyboard); "" when unknown.
void InputKeyLabel(int set1, char* out, size_t size);

// --- Text entry -------------------------------------------------------------

// Typed text is gathered only between these two calls, while a field is
// being edited: a handheld raises its on-screen keyboard only then. Off at
// start-up; the keys still read as keys meanwhile.
void InputStartText();
void InputStopText();
bool InputTextActive();
// The UTF-8 text typed since the last call (whole characters, at most
// size - 1 bytes, the rest kept for the next call); "" when none.
void InputReadText(char* out, size_t size);

// --- The desktop ------------------------------------------------------------

// Puts `text` on the desktop's clipboard; false when it could not.
bool PlatformSetClipboardText(const char* text);
// The path of a file dropped onto the window since the last call, taken
// once; false when none was. Drops are kept in order, a few at most.
bool PlatformTakeDroppedFile(char* out, size_t size);

// PC set-1 scan codes the game uses.
enum ScanCode : int {
    KEY_ESCAPE = 1,
    KEY_1 = 2, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_BACKSPACE = 14, KEY_TAB = 15,
    KEY_Q = 16, KEY_W = 17, KEY_E = 18, KEY_R = 19, KEY_I = 23,
    KEY_RETURN = 28,
    KEY_A = 30, KEY_S = 31, KEY_D = 32,
    KEY_LALT = 56, KEY_SPACE = 57,
    KEY_F3 = 61, KEY_F4 = 62, KEY_F5 = 63, KEY_F11 = 87,
    KEY_UP = 200, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_DOWN = 208,
    KEY_DELETE = 211,
};
