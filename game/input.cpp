#include "game/input.h"

#include <cstring>

#include "platform/platform.h"

uint8_t Keys[256] = {};
uint8_t Mouse[20] = {};
PadReading Pad;
int32_t fTime = 0;
int32_t nTime = 0;
int32_t lTime = 0;
int32_t MenuDelay = 0;
// The platform's clock at the last step, once there was one: the game's
// clock takes the steps of this one, each cut to MaxGameStep.
// TakeInputReadings sets them, ResetInputReadings clears them.
static int32_t LastPlatformClock = 0;
static bool PlatformClockSeen = false;

void ResetInputReadings()
{
    for (uint8_t& key : Keys) key = 0;
    for (uint8_t& byte : Mouse) byte = 0;
    Pad = PadReading();
    fTime = nTime = lTime = 0;
    MenuDelay = 0;
    LastPlatformClock = 0;
    PlatformClockSeen = false;
}

void NoteMenuAction() { MenuDelay = fTime; }

void NoteMenuActionAfterWait() { MenuDelay = fTime + MaxGameStep; }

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
}

void EndInputReadings() { nTime = fTime; }

void DropMouseMotion() { memset(Mouse, 0, 12); }
