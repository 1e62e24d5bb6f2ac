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

namespace {
struct PlayingState {
    int32_t Xbuf = 0;
    int32_t Ybuf = 0;
    uint8_t LBbuf = 0;
    uint8_t RBbuf = 0;
    uint8_t RBFresh = 0;
    // The place input was let go since the last right-button action.
    uint8_t PlaceLetGo = 1;
    int32_t CDelay = 0;
    int32_t F5Delay = 0;
    int32_t SDelay = 0;
    int32_t F3Delay = 0;
    int32_t RDelay = 0;
    int32_t HotbarStepDelay = 0;
    uint8_t ScreenshotRequested = 0;
    uint8_t FreeCells = 0;
    uint8_t IsRecipe = 0;
    uint8_t Debug = 0;
    uint8_t Collide = 0;
};
PlayingState playing;
} // namespace
const int32_t& Xbuf = playing.Xbuf;
const int32_t& Ybuf = playing.Ybuf;
const uint8_t& LBbuf = playing.LBbuf;
const uint8_t& RBbuf = playing.RBbuf;
const uint8_t& RBFresh = playing.RBFresh;
const int32_t& CDelay = playing.CDelay;
const int32_t& F5Delay = playing.F5Delay;
const int32_t& SDelay = playing.SDelay;
const int32_t& F3Delay = playing.F3Delay;
const int32_t& RDelay = playing.RDelay;
const int32_t& HotbarStepDelay = playing.HotbarStepDelay;
const uint8_t& ScreenshotRequested = playing.ScreenshotRequested;
const uint8_t& FreeCells = playing.FreeCells;
const uint8_t& IsRecipe = playing.IsRecipe;
const uint8_t& Debug = playing.Debug;
const uint8_t& Collide = playing.Collide;

void ResetPlayingState()
{
    playing = PlayingState{};
}

void NextRenderDistance()
{
    SetRenderDistance(RAM >= 4 ? 0 : static_cast<uint8_t>(RAM + 1));
    RequestProjection();
}

static int32_t MouseAxis(int offset)
{
    uint32_t u = 0;
    for (int i = 3; i >= 0; i--) u = u << 8 | Mouse[offset + i];
    return static_cast<int32_t>(u);
}

// The view turned by (yaw, pitch): the pitch held within straight up and
// down, the heading kept within one turn.
static void TurnBy(float yaw, float pitch)
{
    const float HalfPi = 1.5707964f, Pi = 3.1415927f, TwoPi = 6.2831855f;
    float xz = xzRotCamera + yaw, y = yRotCamera + pitch;
    if (y > HalfPi) y = HalfPi;
    if (y < -HalfPi) y = -HalfPi;
    if (xz > Pi) xz -= TwoPi;
    if (xz < -Pi) xz += TwoPi;
    TurnCamera(xz, y);
}

void LookAround(int32_t dx, int32_t dy)
{
    const double perRadian = MouseCountsPerRadianNow();
    if (InvertMouse == 1) dy = -dy;
    TurnBy(static_cast<float>(dx / perRadian), static_cast<float>(-dy / perRadian));
}

// The right stick's turn of this step, on top of the mouse's.
static void PadLookAround()
{
    // A step after a long wait (a save, a load) must not spin the view.
    const int32_t MaxLookStep = 100;
    float yaw = 0.0f, pitch = 0.0f;
    PadLookTurn(lTime < MaxLookStep ? lTime : MaxLookStep, yaw, pitch);
    if (yaw == 0.0f && pitch == 0.0f) return;
    TurnBy(yaw, pitch);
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
        if (ActionHeld(ACT_HOTBAR1 + cell)) SelectCell(static_cast<uint8_t>(cell));
    // The pad's shoulders step through the nine cells, round from the last
    // to the first.
    const bool previous = ActionHeld(ACT_HOTBAR_PREV), next = ActionHeld(ACT_HOTBAR_NEXT);
    if (previous == next || !RepeatDue(playing.HotbarStepDelay, ToggleGate)) return;
    const int cell = SelectedCell < 9 ? SelectedCell : 0;
    SelectCell(static_cast<uint8_t>((cell + (next ? 1 : 8)) % 9));
    playing.HotbarStepDelay = fTime;
}

void PauseGame()
{
    ChangeScreen(STATE_PAUSE);
    SetPauseEntry(1);
    ConvertJumpClock();
    NoteMenuAction();
}

bool TakeScreenshotRequest()
{
    const bool asked = playing.ScreenshotRequested == 1;
    playing.ScreenshotRequested = 0;
    return asked;
}

void LeaveWorld()
{
    TurnCamera(0.0f, 0.0f);
    StopFalling();
}

int32_t KeysPlaying()
{
    playing.Xbuf = MouseAxis(0);
    playing.Ybuf = MouseAxis(4);
    if (playing.Xbuf != 0 && playing.Ybuf != 0) KeepPointerInside();
    if (ActionHeld(ACT_MINE) && playing.LBbuf == 0) playing.LBbuf = 1;
    const bool placeHeld = ActionHeld(ACT_PLACE);
    if (placeHeld && playing.RBbuf == 0 && RepeatDue(playing.CDelay, ToggleGate)) {
        playing.RBbuf = 1;
        playing.RBFresh = playing.PlaceLetGo;
        playing.PlaceLetGo = 0;
        playing.CDelay = fTime;
    }
    if (!placeHeld) playing.PlaceLetGo = 1;

    MovePlayer();
    ApplyGravity();
    StepSounds();
    LookAround(playing.Xbuf, playing.Ybuf);
    PadLookAround();
    HotBarKeys();
    if (Toggle(ACT_DISTANCE, playing.F5Delay)) NextRenderDistance();
    // Mining goes by the cells free before this step mines, places or crafts.
    playing.FreeCells = CountFreeCells();
    MineBlock();
    PlaceBlock();
    UpdateDayTime(lTime);
    if (Toggle(ACT_HUD, playing.SDelay)) ShowOverlay(DrawSprite == 1 ? 0 : 1);
    if (Toggle(ACT_DEBUG, playing.F3Delay)) playing.Debug = playing.Debug == 1 ? 0 : 1;
    if (ActionHeld(ACT_SCREENSHOT)) playing.ScreenshotRequested = 1;
    playing.Xbuf = playing.Ybuf = 0;
    playing.LBbuf = playing.RBbuf = 0;

    playing.Collide = IsColliding();
    DeathTest();
    if (playing.IsRecipe == 1) KeysRecipes();
    if (Toggle(ACT_RECIPES, playing.RDelay)) playing.IsRecipe = playing.IsRecipe == 1 ? 0 : 1;
    if (ActionHeld(ACT_INVENTORY) && MenuGateOpen()) OpenInventory();
    // Esc and Start pause whatever else is bound: a game that cannot be paused
    // from the pad, or from Esc, is a trap.
    if ((ActionHeld(ACT_PAUSE) || KeyHeld(KEY_ESCAPE) || PadButtonHeld(PAD_START)) && MenuGateOpen()) PauseGame();
    return S_OK;
}

void SetMouseButtons(uint8_t left, uint8_t right, uint8_t rightFresh)
{
    playing.LBbuf = left;
    playing.RBbuf = right;
    playing.RBFresh = rightFresh;
}
void ShowDebugOverlay(uint8_t shown) { playing.Debug = shown; }
void ShowRecipePanel(uint8_t shown) { playing.IsRecipe = shown; }
void SetFreeCells(uint8_t count) { playing.FreeCells = count; }
void SetCollide(uint8_t result) { playing.Collide = result; }
