#include "game/input.h"

#include <cstring>

#include "platform/platform.h"

uint8_t Keys[256] = {};
uint8_t Mouse[20] = {};
PadReading Pad;
int32_t fTime = 0;
int32_t nTime = 0;
int32_t lTime = 0;
// Written by the functions below alone: elsewhere `MenuDelay` is a read-only view.
static int32_t LastMenuAction = 0;
const int32_t& MenuDelay = LastMenuAction;
// The platform's clock at the last step, once there was one: the game's
// clock takes the steps of this one, each cut to MaxGameStep.
// TakeInputReadings sets them, ResetInputReadings clears them.
static int32_t LastPlatformClock = 0;
static bool PlatformClockSeen = false;

// Inputs used up by ConsumeHeldInputs, masked from the readings until let go.
static bool ConsumedKey[256] = {};
static bool ConsumedMouse[8] = {};
static bool ConsumedPadButton[NumPadButtons] = {};
static bool ConsumedPadAxis[NumPadAxes] = {};
// The pad inputs held at the last step (buttons, then each axis's halves)
// and when the latest of them was pressed; TakeInputReadings keeps them.
static uint64_t PadHeldMask = 0;
static int32_t PadPressAt = 0;

// An axis counts as pushed past a quarter of its travel.
constexpr int AxisPushed = 8192;
static_assert(NumPadButtons + 2 * NumPadAxes <= 64, "the pad's inputs fit the mask");

void ResetInputReadings()
{
    for (uint8_t& key : Keys) key = 0;
    for (uint8_t& byte : Mouse) byte = 0;
    Pad = PadReading();
    fTime = nTime = lTime = 0;
    LastMenuAction = 0;
    LastPlatformClock = 0;
    PlatformClockSeen = false;
    memset(ConsumedKey, 0, sizeof ConsumedKey);
    memset(ConsumedMouse, 0, sizeof ConsumedMouse);
    memset(ConsumedPadButton, 0, sizeof ConsumedPadButton);
    memset(ConsumedPadAxis, 0, sizeof ConsumedPadAxis);
    PadHeldMask = 0;
    PadPressAt = 0;
}

static bool AxisPushedNow(int axis) { return Pad.axes[axis] >= AxisPushed || Pad.axes[axis] <= -AxisPushed; }

void ConsumeHeldInputs()
{
    for (int k = 0; k < 256; k++) ConsumedKey[k] = ConsumedKey[k] || (Keys[k] & 0x80) != 0;
    for (int b = 0; b < 8; b++) ConsumedMouse[b] = ConsumedMouse[b] || Mouse[12 + b] != 0;
    for (int b = 0; b < NumPadButtons; b++) ConsumedPadButton[b] = ConsumedPadButton[b] || Pad.buttons[b] != 0;
    for (int a = 0; a < NumPadAxes; a++) ConsumedPadAxis[a] = ConsumedPadAxis[a] || AxisPushedNow(a);
}

// Used-up inputs read as let go while held; let go, or pressed again since
// the last read (quicker than a frame), they count again.
static void MaskConsumedInputs()
{
    for (int k = 0; k < 256; k++)
        if (ConsumedKey[k] && Keys[k] == 0x80) Keys[k] = 0;
        else ConsumedKey[k] = false;
    for (int b = 0; b < 8; b++)
        if (ConsumedMouse[b] && Mouse[12 + b] != 0 && (Mouse[12 + b] & 0x01) == 0) Mouse[12 + b] = 0;
        else ConsumedMouse[b] = false;
    for (int b = 0; b < NumPadButtons; b++)
        if (ConsumedPadButton[b] && Pad.buttons[b] != 0 && Pad.pressed[b] == 0) Pad.buttons[b] = 0;
        else ConsumedPadButton[b] = false;
    for (int a = 0; a < NumPadAxes; a++)
        if (ConsumedPadAxis[a] && AxisPushedNow(a)) Pad.axes[a] = 0;
        else ConsumedPadAxis[a] = false;
}

// A pad input newly held starts a press: the first delay counts from it.
static void NotePadPresses()
{
    uint64_t mask = 0;
    bool again = false; // let go and pressed again between two reads
    for (int b = 0; b < NumPadButtons; b++) {
        if (Pad.buttons[b] != 0) mask |= uint64_t{1} << b;
        again = again || Pad.pressed[b] != 0;
    }
    for (int a = 0; a < NumPadAxes; a++) {
        if (Pad.axes[a] >= AxisPushed) mask |= uint64_t{1} << (NumPadButtons + 2 * a + 1);
        if (Pad.axes[a] <= -AxisPushed) mask |= uint64_t{1} << (NumPadButtons + 2 * a);
    }
    if ((mask & ~PadHeldMask) != 0 || again) PadPressAt = fTime;
    PadHeldMask = mask;
}

bool RepeatDue(int32_t last, int32_t gate)
{
    if (fTime < last + gate) return false;
    return PadHeldMask == 0 || PadPressAt > last || fTime >= PadPressAt + PadFirstDelay;
}

void NoteMenuAction() { LastMenuAction = fTime; }

void OpenMenuGate() { LastMenuAction = fTime - MenuGate; }

void NoteMenuActionAfterWait() { LastMenuAction = fTime + MaxGameStep; }

// The game's clock at a new step: the first reading as it is, then each
// step of the platform's clock, none below 0 or above MaxGameStep (counted
// wide: a clock that wraps or leaps by days must not overflow).
static int32_t AdvanceGameClock(int32_t platform)
{
    if (!PlatformClockSeen) {
        PlatformClockSeen = true;
        LastPlatformClock = platform;
        return platform;
    }
    int64_t step = static_cast<int64_t>(platform) - LastPlatformClock;
    LastPlatformClock = platform;
    if (step < 0) step = 0;
    if (step > MaxGameStep) step = MaxGameStep;
    return fTime + static_cast<int32_t>(step);
}

void TakeInputReadings()
{
    fTime = AdvanceGameClock(PlatformClock());
    lTime = fTime - nTime;
    // A second failure gives a frame with no input rather than stale input.
    memset(Keys, 0, sizeof Keys);
    if (!InputReadKeyboard(Keys)) {
        InputAcquireKeyboard();
        memset(Keys, 0, sizeof Keys);
        if (!InputReadKeyboard(Keys)) memset(Keys, 0, sizeof Keys);
    }
    memset(Mouse, 0, sizeof Mouse);
    if (!InputReadMouse(Mouse)) {
        InputAcquireMouse();
        memset(Mouse, 0, sizeof Mouse);
        if (!InputReadMouse(Mouse)) memset(Mouse, 0, sizeof Mouse);
    }
    Pad = PadReading();
    InputReadPad(Pad);
    MaskConsumedInputs();
    NotePadPresses();
}

void EndInputReadings() { nTime = fTime; }

void DropMouseMotion() { memset(Mouse, 0, 12); }
