// Test-side control of the headless platform: scripted keys, mouse motion
// and buttons, a clock the test sets, queued window messages, forced
// failures, and the record of every drawing call and sound the game made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

enum class CallKind {
    BeginScene, EndScene, Clear, Present,
    RenderState, SetTexture, SetTransform, SetMaterial, DrawQuad,
    SpriteBegin, SpriteDraw, SpriteEnd, SpriteScale,
    Text, CreateTexture, ReleaseTexture, MessageBox, Screenshot,
};

// One recorded call; only the fields that matter for its kind are set.
struct RecordedCall {
    RecordedCall(CallKind k) : kind(k) {}
    CallKind kind;
    int slot = -1;           // texture slot, quad buffer or render state
    uint32_t value = 0;      // colour or state value
    float f = 0.0f;          // float state value
    int32_t x = 0, y = 0;    // position (text left/top, sprite top-left in pixels)
    int32_t w = 0, h = 0;    // source size of a sprite, rectangle size of a text
    std::string text;        // text printed, message box text, screenshot path
    Matrix matrix{};         // the transform set
    Material material{};     // the material set
};

namespace headless {

// Back to a fresh machine: no window, no device, clock 0, no keys, empty record.
void Reset();

// Clock in milliseconds, and calendar time in seconds.
void SetClock(int32_t ms);
void AdvanceClock(int32_t ms);
int32_t Clock();
void SetCalendarTime(int32_t seconds);
// Every clock reading advances the clock by this much afterwards (0: frozen).
void SetClockStep(int32_t ms);

// Keys held by scan code until released.
void HoldKey(int scanCode, bool held = true);
void ReleaseAllKeys();
// Whether the game last let left Alt + Enter switch fullscreen.
bool AltEnterOn();
// A key, mouse button or pad button pressed and let go before the next
// read (a tap between two frames): that read sees it held.
void TapKey(int scanCode);
void TapButton(int button);
void TapPadButton(int button);
// Mouse motion returned by the next read (then zero), and buttons held.
void MoveMouse(int32_t dx, int32_t dy);
void HoldButton(int button, bool held = true);
// A pad plugged in (or out: every input of it let go), its buttons held and
// its axes set (PadButton, PadAxis) until changed.
void PlugPad(bool plugged = true);
void HoldPadButton(int button, bool held = true);
void SetPadAxis(int axis, int16_t value);
// The name the key at a set-1 position carries on the keyboard layout ("Z"
// at W's place on a French keyboard); none ("") unless set.
void SetKeyLabel(int set1, const std::string& label);

// Messages taken one per PlatformPeekMessage, in order.
void QueueQuit();
void QueueOther();
void QueueFocusLost();
// Text typed on the keyboard: gathered only while the game has text input
// on (dropped otherwise, as the desktop does), read by InputReadText.
void TypeText(const std::string& text);
bool TextInputOn();
// A file dropped onto the window (taken by PlatformTakeDroppedFile).
void DropFile(const std::string& path);
// What the game last put on the clipboard.
std::string Clipboard();
// Minimised or hidden: PlatformWindowHidden is true until set back.
void SetWindowHidden(bool hidden);
// The window's picture is lost (uncovered, resized): PlatformPictureLost
// says so once.
void LosePicture();
// The frame rate the game last asked for (PlatformSetFrameRate).
int FrameRate();
// Frames presented since Reset.
int Presents();
// Calls of PlatformWaitMessage so far.
int Waits();
// The window's placement as the game created it; a test may change it as
// a player would by resizing.
WindowPlacement& Placement();
bool QuitPosted();  // a quit is pending (posted by the game or queued)

// Forced failures.
void FailWindow(bool fail);
void FailDevice(bool fail);
void FailBeginScene(bool fail);
void FailTexture(int slot);  // -1 for none
void FailKeyboardRead(int times);

void FailAudio(bool fail);   // AudioOpen finds no device

// Sounds the game asked for, in order, since Reset or ClearSounds.
std::vector<SoundId>& Sounds();
void ClearSounds();
int Count(SoundId id);
bool AudioIsOpen();          // the game opened the audio device and has not closed it
int AudioVolume();           // what the game last passed to AudioSetVolume (100 after Reset)

// Where PlatformExePath points: "<dir>/quarrow".
void SetExeDir(const std::string& dir);

// What the game drew and asked for.
std::vector<RecordedCall>& Calls();
void ClearCalls();
std::vector<std::string> Texts();   // texts printed since the last ClearCalls
std::vector<std::string> MessageBoxes();
bool WindowExists();
bool CursorShown();
int TexturesAlive();
int QuadsAlive();
// Width, height and alpha of the image created in a slot (0 when none).
struct TextureInfo { int width = 0, height = 0; bool alpha = false; };
TextureInfo TextureIn(int slot);
// The PNG bytes given to a slot.
const uint8_t* TextureBytes(int slot);
// Order in which slots were created.
std::vector<int> TextureCreationOrder();
// Whether recording keeps every call (true) or only counts frames.
void RecordCalls(bool on);
// What the game last passed to DevSetOneCallPerFace (false after Reset).
bool OneCallPerFace();

}  // namespace headless
