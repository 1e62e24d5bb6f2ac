#include "render/scene.h"

#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/device.h"
#include "render/light.h"
#include "render/world.h"

// The clear colour of the playing and death screens: the sky at this time of
// day, opaque.
uint32_t SkyColour()
{
    return 0xFF000000u | DaylightColour(TimeLuminance, SkyExponents);
}

bool WorldPlayable() { return World != nullptr && Init == 0; }

void PreparePlayingScene()
{
    // A generation abandoned by closing the window leaves a world that must not be read.
    if (!WorldPlayable()) return;
    SetupD3DCamera();
    CreateLight();
    PrepareWorldPass();
}

void DrawPlayingScene()
{
    DevClear(SkyColour());
    if (WorldPlayable()) DrawWorld();
}
