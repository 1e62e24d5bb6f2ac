#include "app/settingswatch.h"

#include "core/options.h"
#include "core/state.h"
#include "platform/platform.h"
#include "save/optionsfile.h"
#include "save/settings.h"

namespace {

// The values that, changed, are worth an fsync of both files.
struct WatchedSettings {
    uint8_t ram, lang, volume, mouse, fov, invert;
    bool fullscreen;

    bool operator==(const WatchedSettings& o) const
    {
        return ram == o.ram && lang == o.lang && volume == o.volume && mouse == o.mouse && fov == o.fov &&
               invert == o.invert && fullscreen == o.fullscreen;
    }
};

// What the files hold as far as this run knows; nothing is known before
// start-up has loaded them.
bool Known = false;
WatchedSettings Written{};

WatchedSettings Current(bool fullscreen)
{
    return {RAM, Lang, SoundVolume, MouseStep, FovStep, InvertMouse, fullscreen};
}

} // namespace

void RememberLoadedSettings()
{
    Written = Current(WindowOptions.fullscreen);
    Known = true;
}

void SaveSettingsIfChanged()
{
    // F11 switches fullscreen inside the platform; the window is asked.
    // Without a window, the placement last loaded or written stands.
    WindowPlacement placement = WindowOptions;
    PlatformGetWindowPlacement(placement);
    const WatchedSettings now = Current(placement.fullscreen);
    if (Known && now == Written) return;
    KeepWindowPlacement(placement);
    SaveOptions();
    SaveOptionsFile();
    // Marked written even when the folder refused: trying again every
    // frame would not make it writable.
    Written = now;
    Known = true;
}

void ResetSettingsWatch()
{
    Known = false;
    Written = {};
}
