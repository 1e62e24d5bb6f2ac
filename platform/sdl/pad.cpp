// The game controller: the first pad plugged in is the one in use until it
// is unplugged, then the next one still there; pads are taken up and let
// go as the message pump sees them arrive and leave, and read as device
// state. Pads SDL does not know are mapped from SDL_GAMECONTROLLERCONFIG
// (SDL reads it itself) or the player's gamecontrollerdb.txt.
//
// Test hook, inert unless QUARROW_VIRTUAL_PAD is set: the variable names a
// FIFO (or a file) whose lines drive a virtual pad attached in-process, so
// that the end-to-end tests can play with a pad on a machine without
// /dev/uinput. The lines are read without waiting, once per message pump:
//   button <name> 1|0      press or release a button by SDL's name (a, b, x,
//                          y, back, start, leftstick, dpup, leftshoulder ...)
//   axis <name> <value>    a stick axis -32768..32767 (leftx, lefty, rightx,
//                          righty; down and right positive) or a trigger
//                          0..32767 (lefttrigger, righttrigger)
//   unplug                 the pad leaves, as a pulled cable does
//   plug                   it comes back, every input at rest
// The pad is plugged in at start-up, and it arrives and leaves through the
// same SDL events as a real one.
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

static_assert(NumPadButtons == int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT} + 1 &&
                  int{PAD_START} == int{SDL_CONTROLLER_BUTTON_START} &&
                  int{PAD_DPUP} == int{SDL_CONTROLLER_BUTTON_DPAD_UP},
              "the game's pad buttons are SDL's, in SDL's order");
static_assert(int{NumPadAxes} == int{SDL_CONTROLLER_AXIS_MAX} &&
                  int{PAD_LEFTTRIGGER} == int{SDL_CONTROLLER_AXIS_TRIGGERLEFT},
              "the game's pad axes are SDL's, in SDL's order");

namespace {

// The pad in use and its instance id; null and -1 with none.
SDL_GameController* Pad = nullptr;
SDL_JoystickID PadId = -1;
// Presses since the last read (sdl::LatchPadButton).
bool PadLatched[NumPadButtons] = {};

void LetGoOfPad()
{
    if (Pad != nullptr) SDL_GameControllerClose(Pad);
    Pad = nullptr;
    PadId = -1;
}

// Without a pad in use, takes up the first one plugged in that SDL can
// map as a game controller. Looked for afresh on every arrival and removal
// rather than trusting the event's index: the list may have changed since.
void TakeFirstPad(SDL_JoystickID gone = -1)
{
    if (Pad != nullptr || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i) || SDL_JoystickGetDeviceInstanceID(i) == gone) continue;
        Pad = SDL_GameControllerOpen(i);
        if (Pad == nullptr) continue;
        PadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad));
        return;
    }
}

// --- The virtual pad of the tests ---

int VirtualFd = -1;              // the command FIFO or file; -1 without the hook
SDL_Joystick* Virtual = nullptr; // our handle on the virtual pad while plugged in
std::string VirtualLine;         // a command line read in part

void PlugVirtual()
{
    if (Virtual != nullptr) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quarrow virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) Virtual = SDL_JoystickOpen(index);
    if (Virtual == nullptr) std::fprintf(stderr, "virtual pad: %s\n", SDL_GetError());
}

void UnplugVirtual()
{
    if (Virtual == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(Virtual);
    SDL_JoystickClose(Virtual);
    Virtual = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
}

// Whatever the FIFO holds now, a whole line at a time; never waits.
void ReadVirtualCommands()
{
    if (VirtualFd < 0) return;
    char buffer[512];
    ssize_t got;
    while ((got = read(VirtualFd, buffer, sizeof buffer)) > 0) {
        VirtualLine.append(buffer, static_cast<size_t>(got));
        size_t end;
        while ((end = VirtualLine.find('\n')) != std::string::npos) {
            const std::string line = VirtualLine.substr(0, end);
            VirtualLine.erase(0, end + 1);
            if (!sdl::VirtualPadCommand(line.c_str()))
                std::fprintf(stderr, "virtual pad: not understood: %s\n", line.c_str());
        }
        // A writer sending no line end is not ours; its bytes are dropped.
        if (VirtualLine.size() > 4096) VirtualLine.clear();
    }
}

void StartVirtualPad()
{
    const char* path = SDL_getenv("QUARROW_VIRTUAL_PAD");
    if (path == nullptr || path[0] == '\0' || VirtualFd >= 0) return;
    // Non-blocking: a FIFO opens at once with no writer yet, and a read
    // finds nothing rather than waiting for one.
    VirtualFd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (VirtualFd < 0) {
        std::fprintf(stderr, "virtual pad: %s: %s\n", path, std::strerror(errno));
        return;
    }
    PlugVirtual();
}

// Whether a mapping line of gamecontrollerdb.txt is meant for this system:
// its platform field names it, or it has none.
bool ForThisPlatform(const char* line)
{
    const char* field = std::strstr(line, "platform:");
    if (field == nullptr) return true;
    field += std::strlen("platform:");
    const char* platform = SDL_GetPlatform();
    const size_t length = std::strlen(platform);
    return SDL_strncasecmp(field, platform, length) == 0 && (field[length] == ',' || field[length] == '\0');
}

} // namespace

namespace sdl {

void PadStart()
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Pads are a help, never a need: without them the game plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No game controllers: %s\n", SDL_GetError());
        return;
    }
    StartVirtualPad();
    TakeFirstPad();
}

void PadStop()
{
    LetGoOfPad();
    UnplugVirtual();
    if (VirtualFd >= 0) close(VirtualFd);
    VirtualFd = -1;
    VirtualLine.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadBeforePump() { ReadVirtualCommands(); }

void TakePadEvents()
{
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; i++) {
            switch (events[i].type) {
            case SDL_JOYDEVICEREMOVED:
                if (events[i].jdevice.which == PadId) LetGoOfPad();
                TakeFirstPad(events[i].jdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (events[i].cdevice.which == PadId) LetGoOfPad();
                TakeFirstPad(events[i].cdevice.which);
                break;
            case SDL_JOYDEVICEADDED:
            case SDL_CONTROLLERDEVICEADDED: TakeFirstPad(); break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (events[i].cbutton.which == PadId) sdl::LatchPadButton(events[i].cbutton.button);
                break;
            default: break; // motion and releases: read as state instead
            }
        }
}

bool VirtualPadCommand(const char* line)
{
    char word[16] = "", name[32] = "";
    int value = 0;
    char extra = 0;
    const int fields = std::sscanf(line, "%15s %31s %d %c", word, name, &value, &extra);
    if (fields == 1 && std::strcmp(word, "plug") == 0) {
        PlugVirtual(); // says so itself when SDL cannot attach it
        return true;
    }
    if (fields == 1 && std::strcmp(word, "unplug") == 0) {
        UnplugVirtual();
        return true;
    }
    if (fields != 3) return false;
    if (std::strcmp(word, "button") == 0) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
        if (button == SDL_CONTROLLER_BUTTON_INVALID || (value != 0 && value != 1)) return false;
        // An unplugged pad's buttons cannot be pressed; nothing to report.
        if (Virtual != nullptr) SDL_JoystickSetVirtualButton(Virtual, button, static_cast<Uint8>(value));
        return true;
    }
    if (std::strcmp(word, "axis") == 0) {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
        // The virtual pad's triggers span the whole axis range, from
        // -32768 at rest; commands give them as the game reads them.
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        if (trigger) value = static_cast<int>((std::clamp(value, 0, 32767) * 65535L + 16383) / 32767 - 32768);
        value = std::clamp(value, -32768, 32767);
        if (Virtual != nullptr) SDL_JoystickSetVirtualAxis(Virtual, axis, static_cast<Sint16>(value));
        return true;
    }
    return false;
}

} // namespace sdl

void sdl::LatchPadButton(int button)
{
    if (button >= 0 && button < NumPadButtons) PadLatched[button] = true;
}

void InputReadPad(PadReading& pad)
{
    pad = PadReading{};
    bool latched[NumPadButtons];
    std::memcpy(latched, PadLatched, sizeof latched);
    std::memset(PadLatched, 0, sizeof PadLatched);
    if (Pad == nullptr || !SDL_GameControllerGetAttached(Pad)) return;
    pad.connected = 1;
    for (int b = 0; b < NumPadButtons; b++) {
        pad.buttons[b] = SDL_GameControllerGetButton(Pad, static_cast<SDL_GameControllerButton>(b)) || latched[b];
        pad.pressed[b] = latched[b] ? 1 : 0;
    }
    for (int a = 0; a < NumPadAxes; a++)
        pad.axes[a] = SDL_GameControllerGetAxis(Pad, static_cast<SDL_GameControllerAxis>(a));
}

void InputAddPadMappings(const char* path)
{
    if (path == nullptr || path[0] == '\0' || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        // Most players have no such file: its absence is not worth a word.
        if (errno != ENOENT) std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
        return;
    }
    // Each line for this system goes to SDL on its own, so that one SDL
    // refuses is counted (SDL's own reader passes over them in silence).
    char line[4096];
    int number = 0, bad = 0, firstBad = 0;
    std::string firstError;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        number++;
        size_t length = std::strlen(line);
        const bool tooLong = length == sizeof line - 1 && line[length - 1] != '\n';
        if (tooLong) {
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
        }
        while (length > 0 && std::strchr("\n\r \t", line[length - 1]) != nullptr) line[--length] = '\0';
        const char* text = line + std::strspn(line, " \t");
        if (text[0] == '\0' || text[0] == '#' || !ForThisPlatform(text)) continue;
        if (!tooLong && SDL_GameControllerAddMapping(text) >= 0) continue;
        if (bad++ == 0) {
            firstBad = number;
            firstError = tooLong ? "longer than any mapping" : SDL_GetError();
        }
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        std::fprintf(stderr, "%s: could not be read to the end\n", path);
    else if (bad > 0)
        std::fprintf(stderr, "%s: %d line%s not understood as pad mappings (line %d: %s)\n", path, bad,
                     bad == 1 ? "" : "s", firstBad, firstError.c_str());
    // A pad plugged in before start-up may be known only now.
    TakeFirstPad();
}
