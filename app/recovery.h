// Entering a world slot: its world is loaded (or made, for an empty slot)
// and its recovery journal started; a slot whose journal holds unsaved play
// asks first (state 12) whether to bring that play back. Yes loads the base
// (or makes it again from its seed) and replays the journal onto it; No
// loads the slot as saved and keeps the journal as "MondoN.journal.bak". A
// journal that cannot be read, or that belongs to another world file, is
// never applied: the box says why and it is kept aside the same way.
#pragma once
#include <cstdint>

#include "save/journal.h"

// The journal the question is about, as read when the slot was chosen (what
// the question shows), and the highlight of the question (1 Yes, 2 No),
// which its keys move through SetRecoveryEntry; ResetRecoveryState clears them.
extern const JournalScan& RecoveryOffer;
extern const uint8_t& Recover;
// The question's highlight moved by its keys (app/menus).
void SetRecoveryEntry(uint8_t entry);

void ResetRecoveryState();

// Return on slot `Wld` of the world-slot screen: play starts, or the
// question comes up. E_FAIL when a new world failed (the program ends).
int32_t ChooseSlot();
// The answers: Yes replays the journal, No keeps it aside and plays the
// slot as saved. E_FAIL when a new world failed.
int32_t RecoverSlot();
int32_t DeclineRecovery();

// "12 min 05 s" for the play a journal holds.
void FormatPlayTime(uint32_t ms, char* out, int size);
