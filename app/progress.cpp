/*
 * Draws the screen shown during a new game, a load or a save: the board, a "Loading" line and a
 * second line picked from Save, Init and LoadingText. The two lines pulse through the alpha level
 * that StepProgressFade moves once per drawn frame.
 */
#include "app/progress.h"

#include <cstdio>

#include "app/text.h"
#include "app/session.h"
#include "core/progress.h"
#include "core/state.h"
#include "core/textures.h"
#include "platform/platform.h"

namespace {
struct ProgressPulse {
    int32_t ProgressFade = 241;
    uint8_t ProgressFadeUp = 0;
};
ProgressPulse pulse;
} // namespace
const int32_t& ProgressFade = pulse.ProgressFade;
const uint8_t& ProgressFadeUp = pulse.ProgressFadeUp;

void ResetProgressFade()
{
    pulse = ProgressPulse{};
}

void StepProgressFade()
{
    // Traced from 241: 225, 209 and so on down to 81, which is put back to 97 and turns upward;
    // the climb reaches 241, which falls to 225 and turns downward again, so the alpha stays
    // between 97 and 241.
    if (pulse.ProgressFade > 240) {
        pulse.ProgressFade -= 16;
        pulse.ProgressFadeUp = 0;
    } else if (pulse.ProgressFadeUp == 0) {
        pulse.ProgressFade -= 16;
        if (pulse.ProgressFade <= 81) {
            pulse.ProgressFade += 16;
            pulse.ProgressFadeUp = 1;
        }
    } else {
        pulse.ProgressFade += 16;
    }
}

void SayNewGameStage(int32_t stage, int32_t percent)
{
    char text[sizeof LoadingText];
    if (stage == STAGE_TERRAIN) snprintf(text, sizeof text, "%d %%", percent);
    else if (stage == STAGE_TREES) snprintf(text, sizeof text, "%s", Tr("Making trees...", "Formazione degli alberi..."));
    else snprintf(text, sizeof text, "%s", Tr("Initialization", "Inizializzazione"));
    SetLoadingText(text);
}

void DrawProgressScreen()
{
    StepProgressFade();
    // The fade becomes the alpha byte over zero RGB, so both lines are black.
    uint32_t colour = static_cast<uint32_t>(pulse.ProgressFade) << 24;
    SpriteBegin();
    SpriteDraw(SLOT_BOARD, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd();
    D3DPrint(350, 450, colour, "%s ...", Tr("Loading", "Caricamento"));
    // A save takes the line first, then a new game's stage; anything else is a load.
    if (Save == 1) D3DPrint(350, 470, colour, "%s", Tr("Saving", "Salvataggio"));
    else if (Init == 1) D3DPrint(CentredX(LoadingText), 470, colour, "%s", LoadingText);
    else D3DPrint(350, 470, colour, "%s", Tr("Reading from file", "Lettura da file"));
    // Long work redraws about four times a second.
    DrawFooter(4);
}
