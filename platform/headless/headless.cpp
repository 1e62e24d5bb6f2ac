// The headless platform: no window, no GL. Input and time come from the
// test; every drawing call is recorded so that tests can look at what a
// player would have seen.
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <deque>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"

namespace {

// Holds every value the headless platform reports or remembers, and every forced failure. Each
// test-control function and each platform function reads or writes one shared instance, so a value
// a test sets is exactly what the game reads next.
struct Machine {
    int32_t clock = 0;
    // Milliseconds added after each PlatformClock reading; 0 keeps the clock still between test
    // calls.
    int32_t clockStep = 0;
    int32_t calendar = 0;
    bool keys[256] = {};
    bool altEnter = true; // what the game last told PlatformSetAltEnter
    // Pressed and let go since the last read: held for that read alone.
    bool keyTaps[256] = {};
    bool buttonTaps[8] = {};
    bool padTaps[NumPadButtons] = {};
    int32_t mouseDx = 0, mouseDy = 0;
    bool buttons[8] = {};
    PadReading pad;
    std::string keyLabels[256];
    std::deque<int> messages;
    bool failWindow = false, failDevice = false, failBegin = false;
    // Slot whose DevCreateTexture fails; -1 matches no slot because the range check rejects
    // negatives first.
    int failTexture = -1;
    // Number of upcoming InputReadKeyboard calls that fail, counted down by one per failed call.
    int failKeyboardReads = 0;
    std::string exeDir = "/tmp";
    bool window = false, device = false, cursorShown = true;
    bool font = false, sprite = false, input = false;
    bool textures[NumTextureSlots] = {};
    headless::TextureInfo info[NumTextureSlots];
    // Pointers to the caller's PNG buffers, not copies, so a buffer must outlive any TextureBytes
    // lookup of its slot.
    const uint8_t* bytes[NumTextureSlots] = {};
    // Appended on each successful creation, so a slot created twice appears twice.
    std::vector<int> creationOrder;
    bool quads[NumQuadBuffers] = {};
    bool oneCallPerFace = false;
    bool record = true;
    std::vector<RecordedCall> calls;
    float spriteScaleX = 1.0f, spriteScaleY = 1.0f;
    WindowPlacement placement;  // as created, then as the player changed it
    bool hidden = false;
    int waits = 0;
    int frameRate = 0;
    bool pictureLost = false;
    int presents = 0;
    bool failAudio = false, audio = false;
    int volume = 100;
    std::vector<SoundId> sounds;
    bool textInput = false;
    std::string typed;          // typed while text input was on, not read yet
    std::deque<std::string> drops;
    std::string clipboard;
};

Machine& M()
{
    // A function-local static, built on first use; Reset overwrites it in place, so references
    // returned earlier stay valid.
    static Machine machine;
    return machine;
}

void Record(RecordedCall call)
{
    // Message boxes are kept even with recording off, so MessageBoxes still sees errors during a
    // run that records only frame counts.
    if (M().record || call.kind == CallKind::MessageBox) M().calls.push_back(std::move(call));
}

uint32_t ReadBE32(const uint8_t* p)
{
    // Big-endian read, the byte order PNG uses for its integers: bytes 00 00 03 20 give 800.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Reads the image header only: enough to know size and alpha.
bool ReadPngHeader(const uint8_t* png, size_t size, headless::TextureInfo& info)
{
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes is the shortest input holding a header: 8 of signature, 4 of length, 4 of chunk
    // type, 13 of header data and 4 of CRC.
    if (png == nullptr || size < 33 || memcmp(png, Signature, 8) != 0) return false;
    if (memcmp(png + 12, "IHDR", 4) != 0) return false;
    // The header's data starts at offset 16 (8 signature, 4 length, 4 type): width at 16, height
    // at 20, bit depth at 24, colour type at 25.
    info.width = static_cast<int>(ReadBE32(png + 16));
    info.height = static_cast<int>(ReadBE32(png + 20));
    uint8_t colourType = png[25];
    // In the PNG standard, colour types 6 (truecolour with alpha) and 4 (greyscale with alpha)
    // carry an alpha channel; palette transparency is not looked for.
    info.alpha = colourType == 6 || colourType == 4;
    return info.width > 0 && info.height > 0;
}

}  // namespace

// --- Test control -------------------------------------------------------------

namespace headless {

// Assigning a default-built Machine restores every field, including Alt+Enter on, volume 100,
// exeDir "/tmp" and failTexture -1.
void Reset() { M() = Machine(); }
void SetClock(int32_t ms) { M().clock = ms; }
void AdvanceClock(int32_t ms) { M().clock += ms; }
int32_t Clock() { return M().clock; }
void SetCalendarTime(int32_t seconds) { M().calendar = seconds; }
void SetClockStep(int32_t ms) { M().clockStep = ms; }
void HoldKey(int scanCode, bool held)
{
    // A tap is noted only on an up-to-down change, so holding an already held key adds no new
    // press.
    if (held && !M().keys[scanCode & 0xFF]) M().keyTaps[scanCode & 0xFF] = true;
    M().keys[scanCode & 0xFF] = held;
}
// Pending taps are left alone, so a key tapped before this still reads once as held.
void ReleaseAllKeys() { memset(M().keys, 0, sizeof M().keys); }
void TapKey(int scanCode) { M().keyTaps[scanCode & 0xFF] = true; }
// The mask folds any index into 0..7: button 9 lands on button 1.
void TapButton(int button) { M().buttonTaps[button & 7] = true; }
void TapPadButton(int button)
{
    if (button >= 0 && button < NumPadButtons) M().padTaps[button] = true;
}
void MoveMouse(int32_t dx, int32_t dy)
{
    M().mouseDx += dx;
    M().mouseDy += dy;
}
void HoldButton(int button, bool held)
{
    if (held && !M().buttons[button & 7]) M().buttonTaps[button & 7] = true;
    M().buttons[button & 7] = held;
}
void PlugPad(bool plugged)
{
    // The whole reading is replaced, so plugging in or out lets go of every button and centres
    // every axis; pending pad taps survive.
    M().pad = PadReading();
    M().pad.connected = plugged ? 1 : 0;
}
void HoldPadButton(int button, bool held)
{
    if (button < 0 || button >= NumPadButtons) return;
    if (held && M().pad.buttons[button] == 0) M().padTaps[button] = true;
    M().pad.buttons[button] = held ? 1 : 0;
}
void SetPadAxis(int axis, int16_t value)
{
    if (axis >= 0 && axis < NumPadAxes) M().pad.axes[axis] = value;
}
void SetKeyLabel(int set1, const std::string& label) { M().keyLabels[set1 & 0xFF] = label; }
void QueueQuit() { M().messages.push_back(MSG_QUIT); }
void QueueOther() { M().messages.push_back(MSG_OTHER); }
void QueueFocusLost() { M().messages.push_back(MSG_FOCUS_LOST); }
void TypeText(const std::string& text)
{
    // Text typed while text input is off is dropped, not stored for later.
    if (M().textInput) M().typed += text;
}
bool TextInputOn() { return M().textInput; }
void DropFile(const std::string& path) { M().drops.push_back(path); }
std::string Clipboard() { return M().clipboard; }
void SetWindowHidden(bool hidden) { M().hidden = hidden; }
void LosePicture() { M().pictureLost = true; }
int FrameRate() { return M().frameRate; }
int Presents() { return M().presents; }
int Waits() { return M().waits; }
WindowPlacement& Placement() { return M().placement; }
bool QuitPosted()
{
    // Scans the queue without taking anything, so the next PlatformPeekMessage still returns the
    // quit.
    for (int m : M().messages)
        if (m == MSG_QUIT) return true;
    return false;
}
void FailWindow(bool fail) { M().failWindow = fail; }
void FailDevice(bool fail) { M().failDevice = fail; }
void FailBeginScene(bool fail) { M().failBegin = fail; }
void FailTexture(int slot) { M().failTexture = slot; }
void FailKeyboardRead(int times) { M().failKeyboardReads = times; }
void SetExeDir(const std::string& dir) { M().exeDir = dir; }
void FailAudio(bool fail) { M().failAudio = fail; }
std::vector<SoundId>& Sounds() { return M().sounds; }
void ClearSounds() { M().sounds.clear(); }
int Count(SoundId id)
{
    int n = 0;
    for (SoundId s : M().sounds) n += s == id ? 1 : 0;
    return n;
}
bool AudioIsOpen() { return M().audio; }
int AudioVolume() { return M().volume; }
std::vector<RecordedCall>& Calls() { return M().calls; }
void ClearCalls() { M().calls.clear(); }
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const RecordedCall& c : M().calls)
        if (c.kind == CallKind::Text) texts.push_back(c.text);
    return texts;
}
std::vector<std::string> MessageBoxes()
{
    std::vector<std::string> boxes;
    for (const RecordedCall& c : M().calls)
        if (c.kind == CallKind::MessageBox) boxes.push_back(c.text);
    return boxes;
}
bool WindowExists() { return M().window; }
bool AltEnterOn() { return M().altEnter; }
bool CursorShown() { return M().cursorShown; }
int TexturesAlive()
{
    int n = 0;
    for (bool t : M().textures) n += t;
    return n;
}
int QuadsAlive()
{
    int n = 0;
    for (bool q : M().quads) n += q;
    return n;
}
TextureInfo TextureIn(int slot)
{
    // An out-of-range or empty slot gives a zeroed TextureInfo, even if the slot held an image
    // earlier.
    if (slot < 0 || slot >= NumTextureSlots || !M().textures[slot]) return {};
    return M().info[slot];
}
const uint8_t* TextureBytes(int slot)
{
    if (slot < 0 || slot >= NumTextureSlots || !M().textures[slot]) return nullptr;
    return M().bytes[slot];
}
std::vector<int> TextureCreationOrder() { return M().creationOrder; }
void RecordCalls(bool on) { M().record = on; }
bool OneCallPerFace() { return M().oneCallPerFace; }

}  // namespace headless

// --- Window, messages, cursor ---------------------------------------------------

bool PlatformCreateWindow(const char*, const WindowPlacement& placement, const uint8_t*, size_t)
{
    // A forced failure leaves the window absent and the stored placement unchanged.
    if (M().failWindow) return false;
    M().window = true;
    M().placement = placement;
    return true;
}
bool PlatformGetWindowPlacement(WindowPlacement& placement)
{
    if (!M().window) return false;
    placement = M().placement;
    return true;
}
// Only the flag changes; the stored size and maximised state stay as they were.
void PlatformToggleFullscreen() { M().placement.fullscreen = !M().placement.fullscreen; }
// Hidden counts only while a window exists.
bool PlatformWindowHidden() { return M().window && M().hidden; }
// Waiting takes no time: the test moves the clock itself.
int PlatformWaitMessage(int32_t)
{
    M().waits++;
    // Counts the call, does not block, then takes a message exactly as PlatformPeekMessage does.
    return PlatformPeekMessage();
}
void PlatformWaitForRefresh() {}
// Every negative rate collapses to -1: -5 reads back as -1.
void PlatformSetFrameRate(int perSecond) { M().frameRate = perSecond < 0 ? -1 : perSecond; }
bool PlatformPictureLost()
{
    // A one-shot latch: the flag is cleared on reading, so a second call returns false until
    // LosePicture is called again.
    const bool lost = M().pictureLost;
    M().pictureLost = false;
    return lost;
}
void PlatformDestroyWindow() { M().window = false; }
bool PlatformWindowExists() { return M().window; }

int PlatformPeekMessage()
{
    if (M().messages.empty()) return MSG_NONE;
    int message = M().messages.front();
    M().messages.pop_front();
    return message;
}
void PlatformPostQuit() { M().messages.push_back(MSG_QUIT); }
void PlatformShowCursor(bool show) { M().cursorShown = show; }
bool PlatformGetWindowRect(int32_t rect[4])
{
    // A fixed rectangle 800 wide (912 - 112) and 600 high (684 - 84); the coordinates are filled
    // in even when the result is false.
    rect[0] = 112;
    rect[1] = 84;
    rect[2] = 912;
    rect[3] = 684;
    return M().window;
}
void PlatformSetCursorPos(int32_t, int32_t) {}
// -1 means this run is the game itself, never a message-box process.
int PlatformMessageBoxProcess(int, char**) { return -1; }
void PlatformSetAltEnter(bool on) { M().altEnter = on; }
void PlatformMessageBox(const char* text)
{
    RecordedCall call{CallKind::MessageBox};
    call.text = text;
    Record(call);
}

int32_t PlatformClock()
{
    int32_t now = M().clock;
    // Read first, advance after: with the clock at 0 and a step of 16, readings go 0, 16, 32.
    M().clock += M().clockStep;
    return now;
}
int32_t PlatformTime() { return M().calendar; }
void PlatformExePath(char* buffer, size_t size)
{
    // snprintf truncates to the buffer and always terminates it when size is non-zero.
    snprintf(buffer, size, "%s/quarrow", M().exeDir.c_str());
}

// --- Device --------------------------------------------------------------------

bool DevCreate()
{
    if (M().failDevice) return false;
    M().device = true;
    return true;
}
void DevRelease() { M().device = false; }
bool DevExists() { return M().device; }
bool DevBeginScene()
{
    // A forced failure or a missing device records no BeginScene.
    if (M().failBegin || !M().device) return false;
    Record({CallKind::BeginScene});
    return true;
}
void DevEndScene() { Record({CallKind::EndScene}); }
void DevClear(uint32_t argb)
{
    RecordedCall call{CallKind::Clear};
    call.value = argb;
    Record(call);
}
void DevPresent()
{
    M().presents++;
    Record({CallKind::Present});
}
void DevSetRenderState(RenderState state, uint32_t value)
{
    RecordedCall call{CallKind::RenderState};
    call.slot = state;
    call.value = value;
    Record(call);
}
void DevSetRenderStateF(RenderState state, float value)
{
    RecordedCall call{CallKind::RenderState};
    call.slot = state;
    call.f = value;
    Record(call);
}
void DevSetPointFilter() {}
void DevSetTransform(TransformKind kind, const Matrix& matrix)
{
    RecordedCall call{CallKind::SetTransform};
    call.slot = kind;
    call.matrix = matrix;
    Record(call);
}
void DevSetMaterial(const Material& material)
{
    RecordedCall call{CallKind::SetMaterial};
    call.material = material;
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f) & 0xFF; };
    // Packs diffuse alpha and ambient RGB as 0xAARRGGBB, the colour a face shows; each channel
    // truncates after the mask, so 0.5 gives 127.
    call.value = byte(material.diffuse[3]) << 24 | byte(material.ambient[0]) << 16 |
                 byte(material.ambient[1]) << 8 | byte(material.ambient[2]);
    Record(call);
}
bool DevCreateTexture(int slot, const uint8_t* png, size_t size)
{
    // The forced-failure check runs before the image is read, so that slot fails even with a valid
    // PNG.
    if (slot < 0 || slot >= NumTextureSlots || slot == M().failTexture) return false;
    headless::TextureInfo info;
    if (!ReadPngHeader(png, size, info)) return false;
    M().textures[slot] = true;
    M().info[slot] = info;
    M().bytes[slot] = png;
    M().creationOrder.push_back(slot);
    RecordedCall call{CallKind::CreateTexture};
    call.slot = slot;
    Record(call);
    return true;
}
void DevReleaseTexture(int slot)
{
    // Releasing an empty slot records nothing; info and bytes stay, hidden behind the cleared
    // flag.
    if (slot < 0 || slot >= NumTextureSlots || !M().textures[slot]) return;
    M().textures[slot] = false;
    RecordedCall call{CallKind::ReleaseTexture};
    call.slot = slot;
    Record(call);
}
void DevSetTexture(int slot)
{
    RecordedCall call{CallKind::SetTexture};
    call.slot = slot;
    Record(call);
}
bool DevCreateQuad(int buffer, const Vertex*)
{
    // The vertices are ignored; a buffer counts as alive only when a device exists and the index
    // is in 0..2.
    if (!M().device || buffer < 0 || buffer >= NumQuadBuffers) return false;
    M().quads[buffer] = true;
    return true;
}
void DevReleaseQuad(int buffer)
{
    if (buffer >= 0 && buffer < NumQuadBuffers) M().quads[buffer] = false;
}
void DevDrawQuad(int buffer)
{
    RecordedCall call{CallKind::DrawQuad};
    call.slot = buffer;
    Record(call);
}
// Without a driver there are no calls to save: the switch is only kept.
void DevSetOneCallPerFace(bool on) { M().oneCallPerFace = on; }
// Fixed values matching what the platform header promises where nothing reaches a driver.
uint32_t DevQuadDrawCalls() { return 0; }
uint32_t DevQuadsSent() { return 0; }
int DevSubpixelBits() { return 8; }
int DevDepthBits() { return 16; }
bool DevSaveScreenshot(const char* path)
{
    // Recorded before the file is opened, so a failed write still shows in the record.
    RecordedCall call{CallKind::Screenshot};
    call.text = path;
    Record(call);
    // Creates an empty file so callers that check for the file's existence succeed.
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return false;
    fclose(file);
    return true;
}

// --- Font and sprites ----------------------------------------------------------

bool FontCreate()
{
    M().font = true;
    return true;
}
void FontRelease() { M().font = false; }
void FontDrawText(const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint32_t argb)
{
    RecordedCall call{CallKind::Text};
    call.text = text;
    call.x = left;
    call.y = top;
    // Width and height come from the rectangle: left 10 and right 110 give w 100.
    call.w = right - left;
    call.h = bottom - top;
    call.value = argb;
    Record(call);
}
bool SpriteCreate()
{
    M().sprite = true;
    return true;
}
void SpriteRelease() { M().sprite = false; }
void SpriteBegin() { Record({CallKind::SpriteBegin}); }
void SpriteDraw(int slot, int32_t srcLeft, int32_t srcTop, int32_t srcRight, int32_t srcBottom,
                float centreX, float centreY, uint32_t argb)
{
    RecordedCall call{CallKind::SpriteDraw};
    call.slot = slot;
    // Corner offset scaled by the current sprite scale, truncated toward zero: centre 16 at scale
    // 2 gives x -32.
    call.x = static_cast<int32_t>(-centreX * M().spriteScaleX);
    call.y = static_cast<int32_t>(-centreY * M().spriteScaleY);
    call.w = static_cast<int32_t>((srcRight - srcLeft) * M().spriteScaleX);
    call.h = static_cast<int32_t>((srcBottom - srcTop) * M().spriteScaleY);
    call.value = argb;
    Record(call);
}
void SpriteEnd() { Record({CallKind::SpriteEnd}); }
void SpriteSetScale(float sx, float sy)
{
    M().spriteScaleX = sx;
    M().spriteScaleY = sy;
    RecordedCall call{CallKind::SpriteScale};
    // Only the x scale goes into the record.
    call.f = sx;
    Record(call);
}

// --- Input -------------------------------------------------------------------------

bool InputCreate()
{
    M().input = true;
    return true;
}
void InputRelease() { M().input = false; }
bool InputReadKeyboard(uint8_t keys[256])
{
    // A failed read leaves `keys` untouched and keeps pending taps for the next successful read.
    if (M().failKeyboardReads > 0) {
        M().failKeyboardReads--;
        return false;
    }
    for (int i = 0; i < 256; i++)
        keys[i] = static_cast<uint8_t>((M().keys[i] || M().keyTaps[i] ? 0x80 : 0) | (M().keyTaps[i] ? 0x01 : 0));
    memset(M().keyTaps, 0, sizeof M().keyTaps);
    return true;
}
void InputAcquireKeyboard() {}
bool InputReadMouse(uint8_t mouse[20])
{
    // The deltas are copied in native byte order; the wheel field is always zero.
    memcpy(mouse, &M().mouseDx, 4);
    memcpy(mouse + 4, &M().mouseDy, 4);
    memset(mouse + 8, 0, 4);
    for (int i = 0; i < 8; i++)
        mouse[12 + i] =
            static_cast<uint8_t>((M().buttons[i] || M().buttonTaps[i] ? 0x80 : 0) | (M().buttonTaps[i] ? 0x01 : 0));
    memset(M().buttonTaps, 0, sizeof M().buttonTaps);
    // Motion is consumed by the read, so a second read without MoveMouse reports zero.
    M().mouseDx = M().mouseDy = 0;
    return true;
}
void InputAcquireMouse() {}
void InputReadPad(PadReading& pad)
{
    // A disconnected pad reads as an all-zero reading; its taps are still cleared below, so they
    // are lost.
    pad = M().pad.connected != 0 ? M().pad : PadReading();
    for (int b = 0; b < NumPadButtons; b++)
        if (M().padTaps[b] && pad.connected != 0) pad.buttons[b] = pad.pressed[b] = 1;
    memset(M().padTaps, 0, sizeof M().padTaps);
}
// The scripted pad needs no mappings.
void InputAddPadMappings(const char*) {}
void InputKeyLabel(int set1, char* out, size_t size)
{
    if (out == nullptr || size == 0) return;
    // An unset label gives an empty string.
    snprintf(out, size, "%s", M().keyLabels[set1 & 0xFF].c_str());
}

// --- Text entry and the desktop ---------------------------------------------------------

void InputStartText() { M().textInput = true; }
void InputStopText()
{
    M().textInput = false;
    // Unread text is discarded when input stops, so it cannot leak into the next field.
    M().typed.clear();
}
bool InputTextActive() { return M().textInput; }
void InputReadText(char* out, size_t size)
{
    if (out == nullptr || size == 0) return;
    std::string& typed = M().typed;
    // One byte is kept for the terminator.
    size_t take = std::min(typed.size(), size - 1);
    // Whole characters only: never end inside a UTF-8 sequence.
    while (take > 0 && take < typed.size() && (static_cast<unsigned char>(typed[take]) & 0xC0) == 0x80) take--;
    memcpy(out, typed.data(), take);
    out[take] = '\0';
    typed.erase(0, take);
}
bool PlatformSetClipboardText(const char* text)
{
    // A null text stores an empty clipboard and still reports success.
    M().clipboard = text != nullptr ? text : "";
    return true;
}
bool PlatformTakeDroppedFile(char* out, size_t size)
{
    if (M().drops.empty() || out == nullptr || size == 0) return false;
    // A long path is cut to the buffer, and the drop is taken either way.
    snprintf(out, size, "%s", M().drops.front().c_str());
    M().drops.pop_front();
    return true;
}

// --- Sound ------------------------------------------------------------------------

bool AudioOpen()
{
    if (M().failAudio) {
        // Matches the promise of one line on standard error and no message box.
        std::fprintf(stderr, "No sound: no audio device\n");
        return false;
    }
    M().audio = true;
    return true;
}

void AudioClose() { M().audio = false; }

// Recorded even without a device: the rules asked for it either way.
void AudioPlay(SoundId id) { M().sounds.push_back(id); }

// Clamped to 0..100: 150 is stored as 100, -5 as 0.
void AudioSetVolume(int percent) { M().volume = percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
