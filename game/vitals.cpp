#include "game/vitals.h"

#include "core/state.h"
#include "core/status.h"
#include "game/input.h"
#include "game/movement.h"
#include "platform/platform.h"
#include "worldgen/newgame.h"

void DeathTest()
{
    if (yTransCamera > DeathHeight) return;
    State = STATE_DEATH;
    IsFalling = 0;
    IfSpace = 0;
}

void Respawn()
{
    xTransCamera = zTransCamera = 500.0f;
    xzRotCamera = yRotCamera = 0.0f;
    const int top = SpawnHeight();
    yTransCamera = top >= 0 ? static_cast<float>(top + 5) : 4.0f;
    State = STATE_PLAYING;
}

int32_t KeysDeathScreen()
{
    // The respawn leaves the menu gate as it was.
    if (KeyHeld(KEY_RETURN) && MenuGateOpen()) Respawn();
    return S_OK;
}
