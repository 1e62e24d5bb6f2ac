// What every menu screen is made of: the marker's row, the gate a key
// action passes, Up and Down over entries, and the yes/no question.
#pragma once
#include <cstdint>

constexpr uint32_t MenuTextColour = 0xFF000000;

// 1 from a long operation (a save, a load, a new world) started by Return
// until an input step sees Return released: one press starts one long
// operation, never a second from the operation's own closing input step.
// 0 at start-up.
extern const uint8_t& ReturnLatched;
// A Return that started a long operation stays latched until it is let go.
void LatchReturn();
// The input step saw Return (A) up: the next press may choose again.
void ReleaseReturn();

// Marker row of entry `entry` (1-based) in a table of rows; 0 outside it.
int32_t MarkerRow(const int32_t* rows, int count, uint8_t entry);

// Accepts a key action through the shared menu gate.
bool Accept(bool held);
// An accepted Return or Escape, with the menu's click.
bool Choose(bool held);
// Up and Down over entries 1..count; no wrap, and a move that cannot happen
// is not an accepted action. `exclusive`: Up only without Down and vice versa.
void MoveHighlight(uint8_t& entry, int count, bool exclusive);
// Return (A) taken once a press, for a choice that starts a long operation:
// the press that opened the screen, or that the operation's last redraw
// still sees, does not choose again. The caller notes the action after.
bool ChooseOncePerPress();

// A line of a question: its text, drawn from x (centred when x is 0).
struct QuestionLine {
    int32_t x;
    const char* text;
};

// The question's lines from `top`, 20 pixels apart, then Yes and No under
// them with the marker on `answer` (1 Yes, 2 No).
void DrawQuestion(const QuestionLine* lines, int count, int32_t top, uint8_t answer);

enum Answer { ANSWER_NONE, ANSWER_YES, ANSWER_NO, ANSWER_BACK };

// Up and Down between Yes and No; Return (A) answers, Esc (B) goes back.
// `oncePerPress`: an answer that starts a long operation takes Return only
// once a press (see ChooseOncePerPress).
Answer QuestionKeys(uint8_t& answer, bool oncePerPress);
