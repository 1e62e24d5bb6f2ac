#include "app/input.h"

#include <cstring>

#include "app/controls.h"
#include "app/menukit.h"
#include "app/menus.h"
#include "app/worldmenu.h"
#include "app/message.h"
#include "core/bindings.h"
#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/playing.h"
#include "game/vitals.h"
#include "platform/platform.h"

namespace {
struct InputStep {
    // The screen of the previous input step: motion of the mouse made on
    // another screen, or during a long operation, must not turn the view.
    uint8_t PreviousState = STATE_NONE;
    // The fullscreen action: held at the last step, and the time it last acted.
    uint8_t FullscreenHeld = 0;
    int32_t FullscreenDelay = 0;
    // A pad was in use at the last step: one pulled out during play pauses.
    uint8_t PadWasConnected = 0;
};
InputStep step;
} // namespace



void ResetInputStep()
{
    step = InputStep{};
    ReleaseReturn();
}

// Fullscreen acts on every screen, once a press as the window's own key did
// (a held key would switch back and forth), and at most every 150 ms.
static void FullscreenAction()
{
    // Left Alt + Enter is the window's unless an action is on left Alt (a
    // running jump must not go fullscreen).
    bool altBound = false;
    for (int action = 0; action < NumActions; action++) altBound = altBound || KeyBindings[action] == KEY_LALT;
    PlatformSetAltEnter(!altBound);
    const bool held = ActionHeld(ACT_FULLSCREEN);
    // A key pressed to be bound on the controls screen is the screen's alone.
    const bool binding = State == STATE_CONTROLS && (ControlsWaiting == 1 || ControlsHoldOff == 1);
    if (held && step.FullscreenHeld == 0 && !binding && fTime >= step.FullscreenDelay + ToggleGate) {
        PlatformToggleFullscreen();
        step.FullscreenDelay = fTime;
    }
    step.FullscreenHeld = held ? 1 : 0;
}

int32_t SetupKeys()
{
    TakeInputReadings();
    if (!MenuChooseHeld()) ReleaseReturn();
    FullscreenAction();
    if (State == STATE_PLAYING && step.PadWasConnected == 1 && Pad.connected == 0) PauseGame();
    step.PadWasConnected = Pad.connected != 0 ? 1 : 0;
    if (State == STATE_PLAYING && step.PreviousState != STATE_PLAYING) DropMouseMotion();
    step.PreviousState = State;
    const uint8_t screen = State;
    int32_t status = S_OK;
    // A message in the window takes the step: the screen under it waits.
    if (MessageShown()) {
        status = KeysMessage();
        EndInputReadings();
        return status;
    }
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
    case STATE_CONTROLS: status = KeysControlsMenu(); break;
    case STATE_DISCARD: status = KeysDiscardMenu(); break;
    case STATE_WORLD_MENU: status = KeysWorldMenu(); break;
    case STATE_WORLD_FORM: status = KeysWorldForm(); break;
    case STATE_WORLD_LIST: status = KeysWorldList(); break;
    case STATE_WORLD_QUESTION: status = KeysWorldQuestion(); break;
    default: break;  // the progress screen and screens without input only sample
    }
    if (status < 0) return E_FAIL;
    // What chose to go back to play (A or Return on "Continue", the key that
    // closed an item screen) is used up there until let go: it must not
    // also jump or mine. Between menus a held Return goes on choosing at
    // the menus' pace, as it always has.
    if (State != screen && State == STATE_PLAYING) ConsumeHeldInputs();
    EndInputReadings();
    // The recipe panel of the next frame shows what the inventory and the
    // stations around make once this step is done.
    if (State == STATE_PLAYING && DrawSprite == 1 && IsRecipe == 1) CreateRecipeList();
    return S_OK;
}
