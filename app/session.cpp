/*
 * Keeps the session's slot, saving flag, frame rate and world card in one private struct, which
 * other files read only through const references and change only through the setters. It also
 * holds two callbacks, one for long operations and one for the step after a save, and each has a
 * fallback when none is set.
 */
#include "app/session.h"

#include "core/progress.h"

namespace {
struct Session {
    uint8_t Wld = 0;
    uint8_t Save = 0;
    int32_t FPS = 0;
    WorldCard Card = {};
};
Session session;
LongOperationRefresh Refresh = nullptr;
ScreenInputStep InputStepAfterSave = nullptr;
} // namespace

const uint8_t& Wld = session.Wld;
const uint8_t& Save = session.Save;
const int32_t& FPS = session.FPS;
const WorldCard& CardInPlay = session.Card;

void SetWorldSlot(uint8_t slot) { session.Wld = slot; }
void SetSaving(bool saving) { session.Save = saving ? 1 : 0; }
void SetFrameRate(int32_t frames) { session.FPS = frames; }
void SetCardInPlay(const WorldCard& card) { session.Card = card; }

void SetLongOperationRefresh(LongOperationRefresh refresh) { Refresh = refresh; }
// With no refresh set, a long operation carries on as if it had redrawn (PROGRESS_GO_ON).
int32_t RefreshLongOperation(int32_t& uTime) { return Refresh != nullptr ? Refresh(uTime) : PROGRESS_GO_ON; }

void SetScreenInputStep(ScreenInputStep step) { InputStepAfterSave = step; }
int32_t RunScreenInputStep() { return InputStepAfterSave != nullptr ? InputStepAfterSave() : 0; }

// Only the struct goes back to its start-up values; the two callbacks stay set.
void ResetSession() { session = Session{}; }
