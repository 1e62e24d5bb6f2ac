// Typing a short text into a field: a world's name, a seed. Text input is
// on only while a field is edited, so a handheld raises its on-screen
// keyboard then alone. With a pad, the game's own keyboard under the field:
// the d-pad moves over a grid of letters and digits, A types, B erases,
// Start finishes. Return finishes and Esc gives the field back as it was,
// on the keyboard; Backspace erases.
#pragma once
#include <cstdint>

constexpr int MaxEntryBytes = 32;

enum TextEntryResult { TEXT_EDITING, TEXT_DONE, TEXT_CANCELLED };

// Starts editing `text` (at most `maxBytes` bytes of UTF-8 and its zero).
void BeginTextEntry(const char* text, int maxBytes);
// One input step of the field; TEXT_DONE or TEXT_CANCELLED end it (text
// input off again).
TextEntryResult TextEntryKeys();
// The text as typed so far (as given back on TEXT_CANCELLED).
const char* EnteredText();
bool EditingText();
// The field's text with a caret at (x, y), and the pad's keyboard under it
// from `keyboardTop` while a pad is in use.
void DrawTextEntry(int32_t x, int32_t y, int32_t keyboardTop);
// Not editing, as at start-up (text input off).
void ResetTextEntry();
