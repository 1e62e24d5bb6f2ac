// The session of the program: the world slot highlighted on the slot screen
// and then in play, whether a Save from the pause menu is running, the frame
// rate the footers show, and the redraw that keeps the window alive while a
// long operation runs inside one frame. The menus choose, the frame loop
// counts and redraws; the modules that only read these include this leaf
// instead of the menus or the frame.
#pragma once
#include <cstdint>

#include "save/worldcard.h"

extern const uint8_t& Wld;  // world-slot highlight, then the slot in play (1..4)
extern const uint8_t& Save; // 1 while a save started from the pause menu runs
extern const int32_t& FPS;  // frames in the last measuring window of a second

void SetWorldSlot(uint8_t slot);  // the slot screen (app/menus)
void SetSaving(bool saving);      // the pause menu's Save
void SetFrameRate(int32_t frames); // the frame loop (app/frame)

// The card of the world in play: made by a new game, read by a load (or
// made from the seed file for a world saved before cards), written by each
// Save with the play since the last one.
extern const WorldCard& CardInPlay;
void SetCardInPlay(const WorldCard& card);

// The redraw check every long operation is handed (see core/progress.h): the
// frame loop registers its own at start-up (RefreshProgressCheck,
// app/frame); none registered, an operation runs without redraws.
using LongOperationRefresh = int32_t (*)(int32_t& uTime);
void SetLongOperationRefresh(LongOperationRefresh refresh);
int32_t RefreshLongOperation(int32_t& uTime);

// The input step of the screen a Save returns to, run once the Save ends:
// the frame loop registers its own (SetupKeys) at start-up; none
// registered, nothing runs.
using ScreenInputStep = int32_t (*)();
void SetScreenInputStep(ScreenInputStep step);
int32_t RunScreenInputStep();
// The session as at start-up: no slot, no save, no frames counted, no card;
// the registered redraw is kept (it is the program's, not the session's).
void ResetSession();
