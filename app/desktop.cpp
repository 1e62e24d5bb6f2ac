#include "app/desktop.h"

#include "core/state.h"
#include "game/playing.h"
#include "platform/platform.h"

bool PointerCaptured(uint8_t state)
{
    // The inventory and chests are opened and closed in play with a key;
    // the pointer stays held there rather than flicker in and out.
    return state == STATE_PLAYING || state == STATE_INVENTORY || state == STATE_CHEST;
}

void TakeWindowMessage(int message)
{
    bool away = message == MSG_FOCUS_LOST || PlatformWindowHidden();
    if (away && State == STATE_PLAYING) {
        PauseGame();
        PlatformShowCursor(!PointerCaptured(State));
    }
}

int WaitWhileHidden()
{
    int message = PlatformWaitMessage(250);
    TakeWindowMessage(message);
    return message;
}
