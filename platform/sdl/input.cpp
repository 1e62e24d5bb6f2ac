// Keyboard and mouse as device state: SDL's key table translated to PC
// set-1 scan codes, and the relative pointer motion since the last read;
// and the text typed while the game edits a field.
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct KeyPair {
    SDL_Scancode sdl;
    uint8_t set1; // extended keys carry 0x80 on top of their base code
};

const KeyPair KeyMap[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4}, {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8}, {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12}, {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74}, {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

// Presses since the last read, by set-1 code and by mouse byte.
bool KeyLatched[256] = {};
bool MouseLatched[20] = {};

// Whether the game is editing a field, and what was typed into it and not
// read yet. A game that stops reading must not grow it without end: past
// the limit, typing is dropped as a full field would drop it.
bool TextOn = false;
std::string Typed;
constexpr size_t TypedLimit = 4096;

void PutInt32(uint8_t* out, int32_t value)
{
    uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

} // namespace

SDL_Scancode sdl::ScancodeOfSet1(int set1)
{
    for (const KeyPair& k : KeyMap)
        if (k.set1 == set1) return k.sdl;
    return SDL_SCANCODE_UNKNOWN;
}

bool sdl::AltEnterOn = true;

void PlatformSetAltEnter(bool on) { sdl::AltEnterOn = on; }

void sdl::LatchKeyPress(SDL_Scancode scancode)
{
    for (const KeyPair& k : KeyMap)
        if (k.sdl == scancode) KeyLatched[k.set1] = true;
}

void sdl::LatchMouseButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: MouseLatched[12] = true; break;
    case SDL_BUTTON_RIGHT: MouseLatched[13] = true; break;
    case SDL_BUTTON_MIDDLE: MouseLatched[14] = true; break;
    case SDL_BUTTON_X1: MouseLatched[15] = true; break;
    case SDL_BUTTON_X2: MouseLatched[16] = true; break;
    default: break;
    }
}

// SDL keeps the key table and the pointer motion from the moment the window
// exists; there is nothing of our own to open or close.
bool InputCreate() { return true; }

void InputRelease() {}

bool InputReadKeyboard(uint8_t keys[256])
{
    std::memset(keys, 0, 256);
    if (sdl::Window == nullptr) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const KeyPair& k : KeyMap)
        if ((k.sdl < count && state[k.sdl]) || KeyLatched[k.set1]) keys[k.set1] = KeyLatched[k.set1] ? 0x81 : 0x80;
    std::memset(KeyLatched, 0, sizeof KeyLatched);
    // Alt+Enter switches fullscreen; the game does not see that Enter.
    if ((SDL_GetModState() & KMOD_LALT) != 0 && sdl::AltEnterOn) keys[KEY_RETURN] = keys[156] = 0;
    return true;
}

void InputAcquireKeyboard() {}

bool InputReadMouse(uint8_t mouse[20])
{
    std::memset(mouse, 0, 20);
    if (sdl::Window == nullptr) return false;
    int dx = 0, dy = 0;
    Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
    PutInt32(mouse + 0, dx);
    PutInt32(mouse + 4, dy);
    // The wheel (bytes 8..11) is never read by the game and stays 0.
    mouse[12] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
    mouse[13] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
    mouse[14] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
    mouse[15] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
    mouse[16] = (buttons & SDL_BUTTON_X2MASK) ? 0x80 : 0;
    for (int i = 12; i <= 16; i++)
        if (MouseLatched[i]) mouse[i] = 0x81;
    std::memset(MouseLatched, 0, sizeof MouseLatched);
    return true;
}

void InputAcquireMouse() {}

void InputKeyLabel(int set1, char* out, size_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = '\0';
    for (const KeyPair& k : KeyMap)
        if (k.set1 == set1) {
            SDL_strlcpy(out, SDL_GetKeyName(SDL_GetKeyFromScancode(k.sdl)), size);
            return;
        }
}

// --- Text entry -------------------------------------------------------------

void sdl::ApplyTextInput()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL starts with text input on, which raises the on-screen keyboard
    // of a handheld PC: it is on only while the game edits a field.
    if (TextOn)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void sdl::TakeTextEvents()
{
    SDL_Event events[16];
    int n;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT)) > 0)
        for (int i = 0; i < n; i++) {
            if (!TextOn) continue;
            // Each event holds whole characters, so dropping one whole
            // never leaves half a character behind.
            size_t length = SDL_strlen(events[i].text.text);
            if (Typed.size() + length <= TypedLimit) Typed.append(events[i].text.text, length);
        }
}

void InputStartText()
{
    Typed.clear();
    TextOn = true;
    sdl::ApplyTextInput();
}

void InputStopText()
{
    TextOn = false;
    // Typed into a field that is no longer edited: nobody will read it
    // (stopping SDL's text input drops the events still queued as well).
    sdl::ApplyTextInput();
    Typed.clear();
}

bool InputTextActive() { return TextOn; }

void InputReadText(char* out, size_t size)
{
    if (out == nullptr || size == 0) return;
    size_t take = std::min(Typed.size(), size - 1);
    // Whole characters only: never end inside a UTF-8 sequence.
    while (take > 0 && take < Typed.size() && (static_cast<unsigned char>(Typed[take]) & 0xC0) == 0x80) take--;
    std::memcpy(out, Typed.data(), take);
    out[take] = '\0';
    Typed.erase(0, take);
}
