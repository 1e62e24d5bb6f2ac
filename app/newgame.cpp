/*
 * Builds a new world under the progress screen. InitGameFromSeed seeds the random generator,
 * records the world's card, switches the device and screen to progress, resets the world and
 * player, then calls PrepareFirstGame and the generator with one shared Progress. Only when both
 * succeed does it place the camera above the spawn column, switch to play and restore the playing
 * device. The progress device state is set before STATE_PROGRESS and the playing one after
 * STATE_PLAYING, so each screen's first frame finds its own device settings.
 */
#include "app/newgame.h"

#include "app/message.h"
#include "app/progress.h"
#include "app/session.h"
#include "app/worldchanges.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "game/newplayer.h"
#include "platform/platform.h"
#include "render/geometry.h"
#include "worldgen/newgame.h"

// A redraw's verdict as InitGame's result: a closed window ends the new game
// quietly (the quit is already posted again), a failed draw ends the program.
static int32_t Abandon(int32_t progress) { return progress == PROGRESS_QUIT ? NEW_GAME_ABANDONED : E_FAIL; }

void PrepareLongOperationDevice()
{
    Material material = {};
    material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 1.0f;
    material.ambient[0] = material.ambient[1] = material.ambient[2] = 1.0f;
    DevSetMaterial(material);
    DevSetRenderState(RS_LIGHTING, 1);
    DevSetRenderState(RS_FOGENABLE, 0);
}

void PreparePlayingDevice()
{
    DevSetRenderState(RS_FOGENABLE, 1);
    DevSetRenderState(RS_AMBIENT, 0x00FFFFFF);
    int32_t rect[4] = {0, 0, 0, 0};
    PlatformGetWindowRect(rect);
    // The pointer is put 320 and 240 pixels in from the window's top-left corner, read from
    // rect[0] and rect[1].
    PlatformSetCursorPos(rect[0] + 320, rect[1] + 240);
}

FirstGameResult PrepareFirstGame(Progress& progress)
{
    // Any IfFirstTime other than 1 counts as made before, so nothing is rebuilt; the mesh comes
    // before the redraw and the grid after it.
    if (IfFirstTime != 1) return FIRST_GAME_READY;
    if (InitMesh() < 0) return FIRST_GAME_FAILED;
    const int32_t status = RefreshProgress(progress);
    if (status == PROGRESS_QUIT) return FIRST_GAME_QUIT;
    if (status != PROGRESS_GO_ON) return FIRST_GAME_FAILED;
    if (!AllocWorld()) return FIRST_GAME_NO_MEMORY;
    NoteWorldGridMade();
    return FIRST_GAME_READY;
}

int32_t InitGame() { return InitGameFromSeed(PlatformTime()); }

int32_t InitGameFromSeed(int32_t seed)
{
    SetNewGameRunning(true);
    SetSeed(seed);
    // Seeding from Seed before GenerateWorld makes the same seed draw the same world, which is
    // what a recovery from a seed relies on.
    QSrand(static_cast<uint32_t>(Seed));
    // Its card, written by its first Save.
    WorldCard card{};
    card.Seed = seed;
    card.Created = card.LastPlayed = PlatformTime();
    card.GeneratorVersion = WorldGeneratorVersion;
    SetCardInPlay(card);

    PrepareLongOperationDevice();
    ChangeScreen(STATE_PROGRESS);
    Progress progress = MakeProgress(RefreshLongOperation, PlatformClock(), SayNewGameStage);
    ResetNewWorld();
    ResetPlayer();
    ReportStage(progress, STAGE_STARTING, 0);

    switch (PrepareFirstGame(progress)) {
    case FIRST_GAME_READY: break;
    case FIRST_GAME_QUIT: return NEW_GAME_ABANDONED;
    case FIRST_GAME_FAILED: return E_FAIL;
    case FIRST_GAME_NO_MEMORY: SayToPlayer("Memoria insufficiente per creare il mondo."); return E_FAIL;
    }

    // Any nonzero status from the generator ends here: PROGRESS_QUIT becomes NEW_GAME_ABANDONED
    // (1), every other value E_FAIL.
    if (int32_t status = GenerateWorld(progress)) return Abandon(status);
    StartWorldChanges(nullptr, 0);

    // The camera starts five units above the spawn height, so a spawn height of 64 puts it at 69.
    PlaceCamera(xTransCamera, static_cast<float>(SpawnHeight() + 5), zTransCamera);
    ChangeScreen(STATE_PLAYING);
    PreparePlayingDevice();
    SetNewGameRunning(false);
    return S_OK;
}
