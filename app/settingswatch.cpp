#include "app/settingswatch.h"

#include <cstring>

#include "core/bindings.h"
#include "core/options.h"
#include "core/state.h"
#include "platform/platform.h"
#include "save/optionsfile.h"
#include "save/settings.h"

namespace {

// The values that, changed, are worth an fsync of both files.
// The bindings are among them: the controls screen changes them one press
// at a time, and each is written at once as the other options are.
struct WatchedSettings {
    uint8_t ram, lang, volume, mouse, fov, invert, look, deadZone, frameRate;
    bool fullscreen;
    uint16_t keys[NumActions];
    uint8_t pads[NumActions];

    bool operator==(const WatchedSettings& o) const
    {
        return ram == o.ram && lang == o.lang && volume == o.volume && mouse == o.mouse && fov == o.fov &&
               invert == o.invert && look == o.look && deadZone == o.deadZone && frameRate == o.frameRate &&
               fullscreen == o.fullscreen &&
               memcmp(keys, o.keys, sizeof keys) == 0 && memcmp(pads, o.pads, sizeof pads) == 0;
    }
};

namespace {
struct SettingsWatchState {
    // What the files hold as far as this run knows; nothing is known before
    // start-up has loaded them.
    bool Known = false;
    WatchedSettings Written = {};
};
SettingsWatchState watched;
} // namespace

WatchedSettings Current(bool fullscreen)
{
    WatchedSettings now{RAM, Lang, SoundVolume, MouseStep, FovStep, InvertMouse, LookStep, PadDeadZone,
                        FrameRateStep, fullscreen, {}, {}};
    memcpy(now.keys, KeyBindings, sizeof now.keys);
    memcpy(now.pads, PadBindings, sizeof now.pads);
    return now;
}

} // namespace

void RememberLoadedSettings()
{
    watched.Written = Current(WindowOptions.fullscreen);
    watched.Known = true;
}

void SaveSettingsIfChanged()
{
    // F11 switches fullscreen inside the platform; the window is asked.
    // Without a window, the placement last loaded or written stands.
    WindowPlacement placement = WindowOptions;
    PlatformGetWindowPlacement(placement);
    const WatchedSettings now = Current(placement.fullscreen);
    if (watched.Known && now == watched.Written) return;
    KeepWindowPlacement(placement);
    SaveOptions();
    SaveOptionsFile();
    // Marked written even when the folder refused: trying again every
    // frame would not make it writable.
    watched.Written = now;
    watched.Known = true;
}

void ResetSettingsWatch()
{
    watched = SettingsWatchState{};
}
