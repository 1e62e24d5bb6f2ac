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

void ResetInputReadings()
{
    for (uint8_t& key : Keys) key = 0;
    for (uint8_t& byte : Mouse) byte = 0;
    Pad = PadReading();
    fTime = nTime = lTime = 0;
    MenuDelay = 0;
}

void NoteMenuAction() { MenuDelay = fTime; }

void NoteMenuActionAt(int32_t now) { MenuDelay = now; }

void TakeInputReadings()
{
    fTime = PlatformClock();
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
