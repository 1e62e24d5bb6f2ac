// A world slot's own menu, opened from the slot screen with Tab (a pad's X):
// for a used slot Play, Rename, Copy to slot, Back up now, Restore a
// backup, Share, Copy the seed, Delete; for an empty one New world (a name
// and a seed), Open a shared world and, within a week of a delete, Bring
// back the deleted world. Its screens: the menu, the name-and-seed form,
// a list to choose from (backups, shared files, slots) and a yes/no
// question. A shared world file given on the command line or dropped onto
// the window opens from the start menu or the slot screen into an empty
// slot the player chooses.
#pragma once
#include <cstdint>

// The second input of the slot screen, that opens the highlighted slot's menu.
bool WorldMenuInputHeld();
// Opens slot `Wld`'s menu (state 15).
void OpenWorldMenu();

void DrawWorldMenu();
void DrawWorldForm();
void DrawWorldList();
void DrawWorldQuestion();
// Input steps; E_FAIL when a world could not be made and the program ends.
int32_t KeysWorldMenu();
int32_t KeysWorldForm();
int32_t KeysWorldList();
int32_t KeysWorldQuestion();

// A shared world file to open (the command line's, or dropped onto the
// window); taken up by TakeSharedFileToOpen on the start menu or the slot
// screen.
void NoteSharedFileToOpen(const char* path);
// Reads a noted file and asks for its slot (true: the screen changed); a
// file that cannot be opened is said in a message.
bool TakeSharedFileToOpen();

// The seed a typed text stands for: empty, the clock (`now`); digits that
// fit a seed, that number; anything else, the same number every time
// (FNV-1a of its bytes, kept positive).
int32_t SeedOfText(const char* text, int32_t now);

// As at start-up: nothing open, nothing waiting.
void ResetWorldMenu();
