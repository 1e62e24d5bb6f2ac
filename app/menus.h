// The menu screens: start menu, options, quit confirmation, pause menu and
// world-slot selection. Each has a drawing branch of the draw step and an
// input branch of the input step.
#pragma once
#include <cstdint>

// Highlights of the menu screens, written by their key steps alone; kept for
// the run. ResetMenuState puts them back as at start-up.
extern const uint8_t& StartMenu;  // start menu entry, 1..3
extern const uint8_t& Options;    // options screen entry
extern const uint8_t& Quit;       // quit confirmation entry
extern const uint8_t& Discard;    // quit-without-saving question entry: 1 Yes, 2 No

// Puts the start menu's highlight on `entry` (1..3).
void SetStartMenuEntry(uint8_t entry);

// The menus as at start-up: the start menu on its first entry.
void ResetMenuState();

void DrawStartMenu();
void DrawOptionsMenu();
void DrawQuitMenu();
void DrawPauseMenu();
void DrawWorldSlotMenu();
// The slot screen's line for a used slot's card: its seed, play time and
// last Save ("Seme 1700000000  ·  1 h 02 min  ·  14/12/2026 15:04").
struct WorldCard;
void FormatCardLine(const WorldCard& card, char* out, int size);
// The question whether to recover a slot's unsaved play (state 12).
void DrawRecoveryMenu();
// The question whether to quit without saving the play since the last
// Save (state 14).
void DrawDiscardMenu();

// Input handlers; each returns 0, the world-slot one E_FAIL when a new world failed.
int32_t KeysStartMenu();
int32_t KeysOptionsMenu();
int32_t KeysQuitMenu();
int32_t KeysPauseMenu();
int32_t KeysWorldSlotMenu();
int32_t KeysRecoveryMenu();
int32_t KeysDiscardMenu();

