// The save and load sequences of the world slots: the progress screen while
// the files are written or read, the state they restore, and the "ERRORE"
// box when a slot cannot be written or its file cannot be played.
#pragma once
#include <cstdint>

#include "save/sharedworld.h"
#include "save/worldfile.h"

// When the last save redrew the progress screen; kept from one save to the
// next (so a save's first check redraws at once), 0 at start-up.
extern const int32_t& SaveRedrawTime;

// The world file as the last load read it or the last save wrote it: what
// the recovery journal of the world in play is based on. Reset with the rest.
extern const WorldFileStamp& LastWorldStamp;

// The slot's world as a shared world: its backup, or, for a world that has
// none yet, the world loaded once to make one (under the progress screen).
// 0, LOAD_ABANDONED, or E_FAIL (said in a message).
int32_t SlotAsSharedWorld(int slot, SharedWorld& world);

// Makes `world` the world in play and writes it to slot `slot` (its old
// files, if any, go to the deleted folder; the journal is started on the
// new file and the world kept as a backup), then plays it. 0 when playing,
// NEW_GAME_ABANDONED when the window was closed, E_FAIL when the world
// could not be made or written (said in a message; the old files stay).
int32_t PlaySharedWorldInSlot(const SharedWorld& world, int slot);

// The world in play is the slot's world file with this stamp (a world
// written into a slot by other means than a Save).
void NoteWorldFileInPlay(const WorldFileStamp& stamp);

// Saving as at start-up: no redraw yet.
void ResetSaveLoadState();

// LoadGame's result when the window was closed while it read: nothing was
// loaded and the program is ending.
constexpr int32_t LOAD_ABANDONED = 1;

// Saves the world in play to slot `Wld`, then restores the screen it was
// called from and runs the input step once. 0 when the world file is saved
// (a seed file that could not be replaced, or a folder that could not be
// flushed, is then said in a message box; a fresh recovery journal starts
// on the new file) or when the window was closed
// during the save (nothing written then); E_FAIL when the slot is not
// 1 ... 4, a redraw failed, or the world could not be written (said in a
// message box; the slot's old files stay whole).
int32_t SaveGame();

// Loads slot `Wld`. 0 when the world is in memory and ready to play;
// LOAD_ABANDONED when the window was closed; E_FAIL when the file could not
// be read or used (said in a message box), the block geometry or the grid
// could not be made, or a redraw failed. On every result but 0 the game
// state is as it was (only the grid may hold part of the file) and the
// screen it was called from is back, except after a closed window.
int32_t LoadGame();
