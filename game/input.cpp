#include "game/input.h"

#include <cstring>

#include "platform/platform.h"

namespace {
struct InputReadings {
    uint8_t Keys[256] = {};
    uint8_t Mouse[20] = {};
    PadReading Pad = {};
    int32_t fTime = 0;
    int32_t nTime = 0;
    int32_t lTime = 0;
    // When a menu action last acted: `MenuDelay` elsewhere.
    int32_t LastMenuAction = 0;
    // The platform's clock at the last step, once there was one: the game's
    // clock takes the steps of this one, each cut to MaxGameStep.
    // TakeInputReadings sets them, ResetInputReadings clears them.
    int32_t LastPlatformClock = 0;
    bool PlatformClockSeen = false;
    // Inputs used up by ConsumeHeldInputs, masked from the readings until let go.
    bool ConsumedKey[256] = {};
    bool ConsumedMouse[8] = {};
    bool ConsumedPadButton[NumPadButtons] = {};
    bool ConsumedPadAxis[NumPadAxes] = {};
    // The pad inputs held at the last step (buttons, then each axis's halves)
    // and when the latest of them was pressed; TakeInputReadings keeps them.
    uint64_t PadHeldMask = 0;
    int32_t PadPressAt = 0;
};
InputReadings input;
} // namespace
const uint8_t (&Keys)[256] = input.Keys;
const uint8_t (&Mouse)[20] = input.Mouse;
const PadReading& Pad = input.Pad;
const int32_t& fTime = input.fTime;
const int32_t& nTime = input.nTime;
const int32_t& lTime = input.lTime;
const int32_t& MenuDelay = input.LastMenuAction;


// An axis counts as pushed past a quarter of its travel.
constexpr int AxisPushed = 8192;
static_assert(NumPadButtons + 2 * NumPadAxes <= 64, "the pad's inputs fit the mask");

void ResetInputReadings()
{
    input = InputReadings{};
}

static bool AxisPushedNow(int axis) { return input.Pad.axes[axis] >= AxisPushed || input.Pad.axes[axis] <= -AxisPushed; }

void ConsumeHeldInputs()
{
    for (int k = 0; k < 256; k++) input.ConsumedKey[k] = input.ConsumedKey[k] || (input.Keys[k] & 0x80) != 0;
    for (int b = 0; b < 8; b++) input.ConsumedMouse[b] = input.ConsumedMouse[b] || input.Mouse[12 + b] != 0;
    for (int b = 0; b < NumPadButtons; b++) input.ConsumedPadButton[b] = input.ConsumedPadButton[b] || input.Pad.buttons[b] != 0;
    for (int a = 0; a < NumPadAxes; a++) input.ConsumedPadAxis[a] = input.ConsumedPadAxis[a] || AxisPushedNow(a);
}

// Used-up inputs read as let go while held; let go, or pressed again since
// the last read (quicker than a frame), they count again.
static void MaskConsumedInputs()
{
    for (int k = 0; k < 256; k++)
        if (input.ConsumedKey[k] && input.Keys[k] == 0x80) input.Keys[k] = 0;
        else input.ConsumedKey[k] = false;
    for (int b = 0; b < 8; b++)
        if (input.ConsumedMouse[b] && input.Mouse[12 + b] != 0 && (input.Mouse[12 + b] & 0x01) == 0) input.Mouse[12 + b] = 0;
        else input.ConsumedMouse[b] = false;
    for (int b = 0; b < NumPadButtons; b++)
        if (input.ConsumedPadButton[b] && input.Pad.buttons[b] != 0 && input.Pad.pressed[b] == 0) input.Pad.buttons[b] = 0;
        else input.ConsumedPadButton[b] = false;
    for (int a = 0; a < NumPadAxes; a++)
        if (input.ConsumedPadAxis[a] && AxisPushedNow(a)) input.Pad.axes[a] = 0;
        else input.ConsumedPadAxis[a] = false;
}

// A pad input newly held starts a press: the first delay counts from it.
static void NotePadPresses()
{
    uint64_t mask = 0;
    bool again = false; // let go and pressed again between two reads
    for (int b = 0; b < NumPadButtons; b++) {
        if (input.Pad.buttons[b] != 0) mask |= uint64_t{1} << b;
        again = again || input.Pad.pressed[b] != 0;
    }
    for (int a = 0; a < NumPadAxes; a++) {
        if (input.Pad.axes[a] >= AxisPushed) mask |= uint64_t{1} << (NumPadButtons + 2 * a + 1);
        if (input.Pad.axes[a] <= -AxisPushed) mask |= uint64_t{1} << (NumPadButtons + 2 * a);
    }
    if ((mask & ~input.PadHeldMask) != 0 || again) input.PadPressAt = input.fTime;
    input.PadHeldMask = mask;
}

bool RepeatDue(int32_t last, int32_t gate)
{
    if (input.fTime < last + gate) return false;
    return input.PadHeldMask == 0 || input.PadPressAt > last || input.fTime >= input.PadPressAt + PadFirstDelay;
}

void NoteMenuAction() { input.LastMenuAction = input.fTime; }

void OpenMenuGate() { input.LastMenuAction = input.fTime - MenuGate; }

void NoteMenuActionAfterWait() { input.LastMenuAction = input.fTime + MaxGameStep; }

// The game's clock at a new step: the first reading as it is, then each
// step of the platform's clock, none below 0 or above MaxGameStep (counted
// wide: a clock that wraps or leaps by days must not overflow).
static int32_t AdvanceGameClock(int32_t platform)
{
    if (!input.PlatformClockSeen) {
        input.PlatformClockSeen = true;
        input.LastPlatformClock = platform;
        return platform;
    }
    int64_t step = static_cast<int64_t>(platform) - input.LastPlatformClock;
    input.LastPlatformClock = platform;
    if (step < 0) step = 0;
    if (step > MaxGameStep) step = MaxGameStep;
    return input.fTime + static_cast<int32_t>(step);
}

void TakeInputReadings()
{
    input.fTime = AdvanceGameClock(PlatformClock());
    input.lTime = input.fTime - input.nTime;
    // A second failure gives a frame with no input rather than stale input.
    memset(input.Keys, 0, sizeof input.Keys);
    if (!InputReadKeyboard(input.Keys)) {
        InputAcquireKeyboard();
        memset(input.Keys, 0, sizeof input.Keys);
        if (!InputReadKeyboard(input.Keys)) memset(input.Keys, 0, sizeof input.Keys);
    }
    memset(input.Mouse, 0, sizeof input.Mouse);
    if (!InputReadMouse(input.Mouse)) {
        InputAcquireMouse();
        memset(input.Mouse, 0, sizeof input.Mouse);
        if (!InputReadMouse(input.Mouse)) memset(input.Mouse, 0, sizeof input.Mouse);
    }
    input.Pad = PadReading();
    InputReadPad(input.Pad);
    MaskConsumedInputs();
    NotePadPresses();
}

void EndInputReadings() { input.nTime = input.fTime; }

void DropMouseMotion() { memset(input.Mouse, 0, 12); }

void SetGameClock(int32_t now, int32_t step)
{
    input.fTime = now;
    input.lTime = step;
    input.nTime = now - step;
}

void SetKeyReading(int key, uint8_t reading) { input.Keys[key] = reading; }
