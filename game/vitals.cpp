#include "game/vitals.h"

#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/movement.h"
#include "platform/platform.h"
#include "worldgen/newgame.h"

void DeathTest()
{
    if (yTransCamera > DeathHeight) return;
    ChangeScreen(STATE_DEATH);
    AudioPlay(SND_DEATH);
    StopFalling();
}

namespace {

struct Column {
    int x, z, top;
};

// The filled column nearest to (500, 500) when the centre column has been
// dug out: ring by ring outward, x and z wrapping, the nearest of a ring
// (first in scan order on a tie) winning. top is -1 when the world is empty.
Column NearestFilledColumn()
{
    const int centre = 500;
    for (int r = 1; r <= WorldSizeX / 2; r++) {
        Column best = {centre, centre, -1};
        int bestDistance = 0;
        for (int dx = -r; dx <= r; dx++)
            for (int dz = -r; dz <= r; dz++) {
                if (dx != -r && dx != r && dz != -r && dz != r) continue; // inside the ring
                const int distance = dx * dx + dz * dz;
                if (best.top >= 0 && distance >= bestDistance) continue;
                const int x = FoldIndex(centre + dx), z = FoldIndex(centre + dz);
                const int top = ColumnTop(x, z);
                if (top < 0) continue;
                best = {x, z, top};
                bestDistance = distance;
            }
        if (best.top >= 0) return best;
    }
    return {centre, centre, -1};
}

} // namespace

void Respawn()
{
    TurnCamera(0.0f, 0.0f);
    const int top = SpawnHeight();
    if (top >= 0) {
        PlaceCamera(500.0f, static_cast<float>(top + 5), 500.0f);
    } else {
        // Over an empty centre column the player would fall for ever: come
        // back standing in the middle of the nearest column that holds a
        // block (a block spans its index +- 0.5, so its middle is the index:
        // at + 0.5 a taller neighbour could hold the body inside it).
        const Column c = NearestFilledColumn();
        if (c.top >= 0) PlaceCamera(static_cast<float>(c.x), static_cast<float>(c.top + 5), static_cast<float>(c.z));
        else PlaceCamera(500.0f, 4.0f, 500.0f);
    }
    ChangeScreen(STATE_PLAYING);
}

int32_t KeysDeathScreen()
{
    // The respawn leaves the menu gate as it was.
    if (MenuChooseHeld() && MenuGateOpen()) Respawn();
    return S_OK;
}
