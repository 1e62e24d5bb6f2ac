#include "app/input.h"

#include <cstring>

#include "app/menus.h"
#include "core/state.h"
#include "core/status.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/playing.h"
#include "game/vitals.h"
#include "platform/platform.h"

uint8_t ReturnLatched = 0;

// The screen of the previous input step: motion of the mouse made on
// another screen, or during a long operation, must not turn the view.
static uint8_t PreviousState = STATE_NONE;

void LatchReturn() { ReturnLatched = 1; }

void ResetInputStep()
{
    ReturnLatched = 0;
    PreviousState = STATE_NONE;
}

int32_t SetupKeys()
{
    TakeInputReadings();
    if (!KeyHeld(KEY_RETURN)) ReturnLatched = 0;
    if (State == STATE_PLAYING && PreviousState != STATE_PLAYING) DropMouseMotion();
    PreviousState = State;
    int32_t status = S_OK;
    switch (State) {
    case STATE_START_MENU: status = KeysStartMenu(); break;
    case STATE_PLAYING: status = KeysPlaying(); break;
    case STATE_DEATH: status = KeysDeathScreen(); break;
    case STATE_INVENTORY:
    case STATE_CHEST: status = KeysInventory(); break;
    case STATE_OPTIONS: status = KeysOptionsMenu(); break;
    case STATE_QUIT: status = KeysQuitMenu(); break;
    case STATE_PAUSE: status = KeysPauseMenu(); break;
    case STATE_WORLD_SLOTS: status = KeysWorldSlotMenu(); break;
    case STATE_RECOVERY: status = KeysRecoveryMenu(); break;
    default: break;  // the progress screen and screens without input only sample
    }
    if (status < 0) return E_FAIL;
    EndInputReadings();
    // The recipe panel of the next frame shows what the inventory and the
    // stations around make once this step is done.
    if (State == STATE_PLAYING && DrawSprite == 1 && IsRecipe == 1) CreateRecipeList();
    return S_OK;
}
