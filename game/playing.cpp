#include "game/playing.h"

#include <cstring>

#include "core/bindings.h"
#include "core/options.h"
#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/items.h"
#include "game/mining.h"
#include "game/movement.h"
#include "game/sounds.h"
#include "game/vitals.h"
#include "platform/platform.h"
#include "worldgen/daycycle.h"

int32_t Xbuf = 0, Ybuf = 0;
uint8_t LBbuf = 0, RBbuf = 0;
uint8_t RBFresh = 0;
// The place input was let go since the last right-button action.
static uint8_t PlaceLetGo = 1;
int32_t CDelay = 0, F5Delay = 0, SDelay = 0, F3Delay = 0, RDelay = 0;
int32_t HotbarStepDelay = 0;
uint8_t ScreenshotRequested = 0;
uint8_t FreeCells = 0;
uint8_t IsRecipe = 0;
uint8_t Debug = 0;
uint8_t Collide = 0;

void ResetPlayingState()
{
    Xbuf = Ybuf = 0;
    LBbuf = RBbuf = 0;
    RBFresh = 0;
    PlaceLetGo = 1;
    CDelay = F5Delay = SDelay = F3Delay = RDelay = 0;
    HotbarStepDelay = 0;
    ScreenshotRequested = 0;
    FreeCells = IsRecipe = Debug = Collide = 0;
}

void NextRenderDistance()
{
    RAM = RAM >= 4 ? 0 : static_cast<uint8_t>(RAM + 1);
    CreateProj = 1;
}

static int32_t MouseAxis(int offset)
{
    uint32_t u = 0;
    for (int i = 3; i >= 0; i--) u = u << 8 | Mouse[offset + i];
    return static_cast<int32_t>(u);
}

void LookAround(int32_t dx, int32_t dy)
{
    const float HalfPi = 1.5707964f, Pi = 3.1415927f, TwoPi = 6.2831855f;
    const double perRadian = MouseCountsPerRadianNow();
    if (InvertMouse == 1) dy = -dy;
    xzRotCamera += static_cast<float>(dx / perRadian);
    yRotCamera += static_cast<float>(-dy / perRadian);
    if (yRotCamera > HalfPi) yRotCamera = HalfPi;
    if (yRotCamera < -HalfPi) yRotCamera = -HalfPi;
    if (xzRotCamera > Pi) xzRotCamera -= TwoPi;
    if (xzRotCamera < -Pi) xzRotCamera += TwoPi;
}

// The right stick's turn of this step, on top of the mouse's.
static void PadLookAround()
{
    const float HalfPi = 1.5707964f, Pi = 3.1415927f, TwoPi = 6.2831855f;
    // A step after a long wait (a save, a load) must not spin the view.
    const int32_t MaxLookStep = 100;
    float yaw = 0.0f, pitch = 0.0f;
    PadLookTurn(lTime < MaxLookStep ? lTime : MaxLookStep, yaw, pitch);
    if (yaw == 0.0f && pitch == 0.0f) return;
    xzRotCamera += yaw;
    yRotCamera += pitch;
    if (yRotCamera > HalfPi) yRotCamera = HalfPi;
    if (yRotCamera < -HalfPi) yRotCamera = -HalfPi;
    if (xzRotCamera > Pi) xzRotCamera -= TwoPi;
    if (xzRotCamera < -Pi) xzRotCamera += TwoPi;
}


// A toggle acts at most once per 150 ms while held.
static bool Toggle(int action, int32_t& delay)
{
    if (!ActionHeld(action) || !RepeatDue(delay, ToggleGate)) return false;
    delay = fTime;
    return true;
}

// The hidden pointer is put back in the middle of the window while the
// view turns on both axes.
static void KeepPointerInside()
{
    int32_t rect[4] = {0, 0, 0, 0};
    if (!PlatformGetWindowRect(rect)) return;
    if (rect[0] > 0 && rect[1] > 0) PlatformSetCursorPos(rect[0] + 400, rect[1] + 300);
}

static void HotBarKeys()
{
    for (int cell = 0; cell < 9; cell++)
        if (ActionHeld(ACT_HOTBAR1 + cell)) SelectedCell = static_cast<uint8_t>(cell);
    // The pad's shoulders step through the nine cells, round from the last
    // to the first.
    const bool previous = ActionHeld(ACT_HOTBAR_PREV), next = ActionHeld(ACT_HOTBAR_NEXT);
    if (previous == next || !RepeatDue(HotbarStepDelay, ToggleGate)) return;
    const int cell = SelectedCell < 9 ? SelectedCell : 0;
    SelectedCell = static_cast<uint8_t>((cell + (next ? 1 : 8)) % 9);
    HotbarStepDelay = fTime;
}

void PauseGame()
{
    ChangeScreen(STATE_PAUSE);
    Pause = 1;
    ConvertJumpClock();
    NoteMenuAction();
}

bool TakeScreenshotRequest()
{
    const bool asked = ScreenshotRequested == 1;
    ScreenshotRequested = 0;
    return asked;
}

void LeaveWorld()
{
    xzRotCamera = 0.0f;
    yRotCamera = 0.0f;
    StopFalling();
}

int32_t KeysPlaying()
{
    Xbuf = MouseAxis(0);
    Ybuf = MouseAxis(4);
    if (Xbuf != 0 && Ybuf != 0) KeepPointerInside();
    if (ActionHeld(ACT_MINE) && LBbuf == 0) LBbuf = 1;
    const bool placeHeld = ActionHeld(ACT_PLACE);
    if (placeHeld && RBbuf == 0 && RepeatDue(CDelay, ToggleGate)) {
        RBbuf = 1;
        RBFresh = PlaceLetGo;
        PlaceLetGo = 0;
        CDelay = fTime;
    }
    if (!placeHeld) PlaceLetGo = 1;

    MovePlayer();
    ApplyGravity();
    StepSounds();
    LookAround(Xbuf, Ybuf);
    PadLookAround();
    HotBarKeys();
    if (Toggle(ACT_DISTANCE, F5Delay)) NextRenderDistance();
    // Mining goes by the cells free before this step mines, places or crafts.
    FreeCells = CountFreeCells();
    MineBlock();
    PlaceBlock();
    UpdateDayTime(lTime);
    if (Toggle(ACT_HUD, SDelay)) DrawSprite = DrawSprite == 1 ? 0 : 1;
    if (Toggle(ACT_DEBUG, F3Delay)) Debug = Debug == 1 ? 0 : 1;
    if (ActionHeld(ACT_SCREENSHOT)) ScreenshotRequested = 1;
    Xbuf = Ybuf = 0;
    LBbuf = RBbuf = 0;

    Collide = IsColliding();
    DeathTest();
    if (IsRecipe == 1) KeysRecipes();
    if (Toggle(ACT_RECIPES, RDelay)) IsRecipe = IsRecipe == 1 ? 0 : 1;
    if (ActionHeld(ACT_INVENTORY) && MenuGateOpen()) OpenInventory();
    // Esc and Start pause whatever else is bound: a game that cannot be paused
    // from the pad, or from Esc, is a trap.
    if ((ActionHeld(ACT_PAUSE) || KeyHeld(KEY_ESCAPE) || PadButtonHeld(PAD_START)) && MenuGateOpen()) PauseGame();
    return S_OK;
}
