#include "app/redraw.h"

#include <cstddef>
#include <cstdlib>

#include "app/message.h"
#include "app/session.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"
#include "game/input.h"
#include "game/playing.h"
#include "platform/platform.h"

namespace {
struct Redraw {
    uint64_t shownKey = 0;     // the key of the picture on screen
    bool shown = false;        // a picture has been presented
    bool inputBefore = false;  // the last frame's readings held some input
    int32_t shownAt = 0;       // platform clock when it was presented
    bool everyFrame = false;
};
Redraw redraw;

// Even a picture whose key has not moved is drawn again this often, as the
// footer's frame counter is: whatever the key misses is not wrong for long.
constexpr int32_t MaxPictureAge = 1000;
// A stick resting off centre by less than this is noise, not a push.
constexpr int PadAxisAtRest = 8000;

uint64_t Mix(uint64_t hash, const void* bytes, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; i++) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

template <typename T>
uint64_t Mix(uint64_t hash, const T& value)
{
    return Mix(hash, &value, sizeof value);
}

// Menus and the screens' own highlights, lists and fields change only on
// input, which is why any input draws; held keys and buttons included.
bool AnyInput()
{
    for (uint8_t key : Keys)
        if (key != 0) return true;
    for (int i = 0; i < 20; i++)
        if (Mouse[i] != 0) return true;
    if (Pad.connected == 0) return false;
    for (int i = 0; i < NumPadButtons; i++)
        if (Pad.buttons[i] != 0 || Pad.pressed[i] != 0) return true;
    for (int16_t axis : Pad.axes)
        if (std::abs(static_cast<int>(axis)) > PadAxisAtRest) return true;
    return false;
}

bool ShowsWorld(uint8_t state)
{
    return state == STATE_PLAYING || state == STATE_INVENTORY || state == STATE_CHEST || state == STATE_DEATH;
}

// What a screen is drawn from beyond the input that changes it: the screen,
// the texts every screen shows, the options, and in play what moves
// without a key: the view, the daylight, the world's cells, the target,
// the cracks, the hand, the vitals.
uint64_t PictureKey()
{
    uint64_t h = 14695981039346656037ull;
    h = Mix(h, State);
    h = Mix(h, Lang);
    h = Mix(h, RAM);
    h = Mix(h, Pause);
    h = Mix(h, CreateProj);
    h = Mix(h, FPS);
    h = Mix(h, MessageShown());
    const uint8_t options[] = {SoundVolume, MouseStep, FovStep, InvertMouse, LookStep, PadDeadZone, FrameRateStep};
    h = Mix(h, options);
    if (!ShowsWorld(State)) return h;
    const float camera[] = {xTransCamera, yTransCamera, zTransCamera, xzRotCamera, yRotCamera, TimeLuminance};
    h = Mix(h, camera);
    h = Mix(h, DayTime);
    if (Debug != 0) h = Mix(h, SubDayTime);
    h = Mix(h, SelectedBlock);
    h = Mix(h, NewBlock);
    h = Mix(h, CellChanges);
    h = Mix(h, Cells);
    h = Mix(h, SelectedCell);
    const uint8_t hud[] = {HP, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins, DrawSprite, IsMining, Breaking,
                           NumOfChests, Debug, Collide};
    h = Mix(h, hud);
    h = Mix(h, SelectedRecipe);
    h = Mix(h, Seed);
    if (State == STATE_CHEST) h = Mix(h, Chests);
    return h;
}
} // namespace

bool PictureNeedsDrawing()
{
    const bool input = AnyInput();
    const bool inputBefore = redraw.inputBefore;
    redraw.inputBefore = input;
    // Asked every frame: a lost picture is forgotten once taken.
    const bool lost = PlatformPictureLost();
    if (redraw.everyFrame || !redraw.shown || lost || input || inputBefore) return true;
    if (ScreenshotRequested != 0 || State == STATE_PROGRESS) return true;
    if (PlatformClock() - redraw.shownAt >= MaxPictureAge) return true;
    return PictureKey() != redraw.shownKey;
}

void NotePictureDrawn()
{
    redraw.shownKey = PictureKey();
    redraw.shown = true;
    redraw.shownAt = PlatformClock();
}

void SetDrawEveryFrame(bool on) { redraw.everyFrame = on; }

void ResetRedraw() { redraw = Redraw{}; }
