/*
 * Builds every menu from a few shared parts: a Return latch, a gate that key actions pass, Up and
 * Down over entries, and a yes/no question. Accept asks the shared gate and notes the action;
 * Choose adds the click, and MoveHighlight and QuestionKeys are built on these. ChooseOncePerPress
 * chooses only while the latch is clear, sets it, and only ReleaseReturn clears it.
 */
#include "app/menukit.h"

#include "app/session.h"
#include "app/text.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

namespace {
struct MenuKitState {
    uint8_t ReturnLatched = 0;
};
MenuKitState kit;
} // namespace
const uint8_t& ReturnLatched = kit.ReturnLatched;

void LatchReturn() { kit.ReturnLatched = 1; }
void ReleaseReturn() { kit.ReturnLatched = 0; }

int32_t MarkerRow(const int32_t* rows, int count, uint8_t entry)
{
    // An entry of 0 or past the table gives row 0; with 2 rows, entry 3 gives 0.
    return (entry >= 1 && entry <= count) ? rows[entry - 1] : 0;
}

bool Accept(bool held)
{
    if (!held || !MenuGateOpen()) return false;
    NoteMenuAction();
    return true;
}

bool Choose(bool held)
{
    if (!Accept(held)) return false;
    AudioPlay(SND_MENU_CHOOSE);
    return true;
}

void MoveHighlight(uint8_t& entry, int count, bool exclusive)
{
    bool up = MenuUpHeld(), down = MenuDownHeld();
    if (exclusive && up && down) return;
    const uint8_t before = entry;
    // Accept runs only when the move can happen, so Up on entry 1 neither notes an action nor
    // clicks.
    if (up && entry > 1 && Accept(true)) entry--;
    if (down && entry < count && Accept(true)) entry++;
    if (entry != before) AudioPlay(SND_MENU_MOVE);
}

bool ChooseOncePerPress()
{
    if (!MenuChooseHeld() || !MenuGateOpen() || ReturnLatched) return false;
    AudioPlay(SND_MENU_CHOOSE);
    LatchReturn();
    return true;
}

void DrawQuestion(const QuestionLine* lines, int count, int32_t top, uint8_t answer)
{
    // Yes and No come right after the lines: with top 280 and one line, they sit at 300 and 320.
    const int32_t rows[2] = {top + 20 * count, top + 20 * (count + 1)};
    DrawMenuBackground(MarkerRow(rows, 2, answer));
    for (int i = 0; i < count; i++)
        D3DPrint(lines[i].x != 0 ? lines[i].x : CentredX(lines[i].text), top + 20 * i, MenuTextColour, "%s",
                 lines[i].text);
    D3DPrint(400, rows[0], MenuTextColour, "%s", Tr("Yes", "Si'"));
    D3DPrint(400, rows[1], MenuTextColour, "No");
    DrawFooter(FPS);
}

Answer QuestionKeys(uint8_t& answer, bool oncePerPress)
{
    MoveHighlight(answer, 2, false);
    if (oncePerPress) {
        if (ChooseOncePerPress()) return answer == 1 ? ANSWER_YES : ANSWER_NO;
    } else if (Choose(MenuChooseHeld())) {
        return answer == 1 ? ANSWER_YES : ANSWER_NO;
    }
    // Back is read only when no answer was taken this step.
    return Choose(MenuBackHeld()) ? ANSWER_BACK : ANSWER_NONE;
}
