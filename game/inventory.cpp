#include "game/inventory.h"

#include "core/state.h"
#include "core/status.h"
#include "game/input.h"
#include "game/playing.h"
#include "platform/platform.h"

int32_t KeysInventory()
{
    if ((KeyHeld(KEY_I) || KeyHeld(KEY_ESCAPE)) && MenuGateOpen()) {
        State = STATE_PLAYING;
        ConvertJumpClock();
        MenuDelay = fTime;
    }
    return S_OK;
}

void OpenChest(uint8_t) {}
