#include "app/controls.h"

#include "app/text.h"
#include "app/session.h"
#include "core/bindings.h"
#include "core/sound.h"
#include "core/state.h"
#include "core/status.h"
#include "core/textures.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

namespace {
struct ControlsScreen {
    uint8_t ControlsRow = 0;
    uint8_t ControlsScroll = 0;
    uint8_t ControlsWaiting = 0;
    uint8_t ControlsHoldOff = 0;
    uint8_t ControlsAsking = 0;
    // While an action waits: when B was pressed (-1 while it is not held).
    int32_t WaitBPressedAt = -1;
};
ControlsScreen controls;
} // namespace
const uint8_t& ControlsRow = controls.ControlsRow;
const uint8_t& ControlsScroll = controls.ControlsScroll;
const uint8_t& ControlsWaiting = controls.ControlsWaiting;
const uint8_t& ControlsHoldOff = controls.ControlsHoldOff;
const uint8_t& ControlsAsking = controls.ControlsAsking;

void OpenControlsMenu()
{
    controls.ControlsRow = controls.ControlsScroll = 0;
    controls.ControlsWaiting = 0;
    controls.ControlsHoldOff = 1;
    controls.ControlsAsking = 0;
    controls.WaitBPressedAt = -1;
}

void ResetControlsMenu()
{
    controls = ControlsScreen{};
}

namespace {

struct Words {
    const char* english;
    const char* italian;
};

const char* Say(const Words& w) { return Tr(w.english, w.italian); }

// What each action does, in the player's words (the options file's names
// are for the file).
const Words ActionLabels[NumActions] = {
    {"Walk forward", "Cammina avanti"}, {"Walk back", "Cammina indietro"},
    {"Step left", "Passo a sinistra"}, {"Step right", "Passo a destra"},
    {"Run", "Corri"}, {"Jump", "Salta"}, {"Mine", "Scava"}, {"Place a block", "Piazza un blocco"},
    {"Hot-bar cell 1", "Casella 1 della barra"}, {"Hot-bar cell 2", "Casella 2 della barra"},
    {"Hot-bar cell 3", "Casella 3 della barra"}, {"Hot-bar cell 4", "Casella 4 della barra"},
    {"Hot-bar cell 5", "Casella 5 della barra"}, {"Hot-bar cell 6", "Casella 6 della barra"},
    {"Hot-bar cell 7", "Casella 7 della barra"}, {"Hot-bar cell 8", "Casella 8 della barra"},
    {"Hot-bar cell 9", "Casella 9 della barra"},
    {"Previous hot-bar cell", "Casella precedente"}, {"Next hot-bar cell", "Casella successiva"},
    {"Inventory", "Inventario"}, {"Recipe panel", "Pannello ricette"},
    {"Previous recipe", "Ricetta precedente"}, {"Next recipe", "Ricetta successiva"},
    {"Craft", "Crea"}, {"Hot-bar and messages", "Barra e messaggi"},
    {"Debug lines", "Righe di debug"}, {"Screenshot", "Schermata"},
    {"Rendering distance", "Distanza visiva"}, {"Fullscreen", "Schermo intero"},
    {"Pause", "Pausa"},
    {"Items: cursor up", "Oggetti: cursore su"}, {"Items: cursor down", "Oggetti: cursore gi\xC3\xB9"},
    {"Items: cursor left", "Oggetti: cursore sinistra"}, {"Items: cursor right", "Oggetti: cursore destra"},
    {"Items: pick up, put down", "Oggetti: prendi, posa"}, {"Items: move one", "Oggetti: sposta uno"},
    {"Items: throw away", "Oggetti: butta via"},
};

// The pad's inputs as printed on the pad, or as a player says them; the
// options file's names ("dpup", "-lefty") are for the file.
const Words PadButtonLabels[NumPadButtonBindings] = {
    {"A", "A"}, {"B", "B"}, {"X", "X"}, {"Y", "Y"}, {"Back", "Back"}, {"Guide", "Guide"},
    {"Start", "Start"}, {"Left stick click", "Clic levetta sx"}, {"Right stick click", "Clic levetta dx"},
    {"Left shoulder", "Dorsale sx"}, {"Right shoulder", "Dorsale dx"},
    {"D-pad up", "Croce su"}, {"D-pad down", "Croce gi\xC3\xB9"},
    {"D-pad left", "Croce sinistra"}, {"D-pad right", "Croce destra"},
};
// By axis, then the negative half and the positive half. A trigger only
// goes one way: its negative half cannot be held.
const Words PadAxisLabels[NumPadAxisBindings][2] = {
    {{"Left stick left", "Levetta sx a sinistra"}, {"Left stick right", "Levetta sx a destra"}},
    {{"Left stick up", "Levetta sx su"}, {"Left stick down", "Levetta sx gi\xC3\xB9"}},
    {{"Right stick left", "Levetta dx a sinistra"}, {"Right stick right", "Levetta dx a destra"}},
    {{"Right stick up", "Levetta dx su"}, {"Right stick down", "Levetta dx gi\xC3\xB9"}},
    {{"-lefttrigger", "-lefttrigger"}, {"Left trigger", "Grilletto sx"}},
    {{"-righttrigger", "-righttrigger"}, {"Right trigger", "Grilletto dx"}},
};

// The label of a pad binding; null for none.
const char* PadLabel(uint8_t pad)
{
    if (pad >= 1 && pad <= NumPadButtonBindings) return Say(PadButtonLabels[pad - 1]);
    if (pad >= PadHalfAxis && pad < PadHalfAxis + 2 * NumPadAxisBindings) {
        const int half = pad - PadHalfAxis;
        return Say(PadAxisLabels[half / 2][half % 2]);
    }
    return pad == PadNone ? nullptr : PadBindingName(pad);
}

// Layout of the board: a heading, then the list under it.
const uint32_t TextColour = 0xFF000000;
const uint32_t UnboundColour = 0xFF9A1010;  // dark red: this action has nothing
const uint32_t WaitingColour = 0xFF10308A;  // dark blue: press the new input now
const int32_t MarkerX = 176;
const int32_t LabelX = 200;
const int32_t KeyX = 380;
const int32_t PadX = 486;
const int32_t HeadingY = 226;
const int32_t FirstRowY = 252;
const int32_t RowStep = 20;
const int32_t MoreX = 604;  // where the arrows say that the list goes on

int32_t RowY(int shownIndex) { return FirstRowY + RowStep * shownIndex; }

void DrawBoardAndMarker(int32_t markerY)
{
    SpriteBegin();
    SpriteDraw(SLOT_BOARD, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteDraw(SLOT_MENU_MARKER, 0, 0, 16, 16, static_cast<float>(-MarkerX), static_cast<float>(-markerY),
               0xFFFFFFFF);
    SpriteEnd();
}

void DrawBindings(int action, int32_t y)
{
    if (controls.ControlsWaiting == 1 && controls.ControlsRow == action) {
        D3DPrint(KeyX, y, WaitingColour, "%s",
                 Tr("Press a key or button\xE2\x80\xA6", "Premi un tasto o un pulsante\xE2\x80\xA6"));
        return;
    }
    // Nothing where the defaults put nothing is a quiet dash; red is for an
    // input that was moved away and left the action with none.
    const char* none = Tr("(none)", "(nessuno)");
    if (KeyBindings[action] == BindNone) {
        if (DefaultKeyBinding(action) == BindNone) D3DPrint(KeyX, y, TextColour, "\xE2\x80\x93");
        else D3DPrint(KeyX, y, UnboundColour, "%s", none);
    } else {
        char key[64];
        KeyBindingLabel(KeyBindings[action], key, sizeof key);
        D3DPrint(KeyX, y, TextColour, "%s", key);
    }
    const char* pad = PadLabel(PadBindings[action]);
    if (pad != nullptr) D3DPrint(PadX, y, TextColour, "%s", pad);
    else if (DefaultPadBinding(action) == PadNone) D3DPrint(PadX, y, TextColour, "\xE2\x80\x93");
    else D3DPrint(PadX, y, UnboundColour, "%s", none);
}

// An accepted menu input through the shared gate, with the menu's sound.
bool Accept(bool held, SoundId sound)
{
    if (!held || !MenuGateOpen()) return false;
    NoteMenuAction();
    AudioPlay(sound);
    return true;
}

bool AnythingHeld() { return FirstKeyHeld() != BindNone || FirstPadInputHeld() != PadNone; }

// Up and Down without wrap; the list scrolls so that the highlight stays on
// the board.
void MoveHighlight()
{
    const bool up = MenuUpHeld(), down = MenuDownHeld();
    if (up && controls.ControlsRow > 0 && Accept(true, SND_MENU_MOVE)) controls.ControlsRow--;
    if (down && controls.ControlsRow + 1 < NumControlsEntries && Accept(true, SND_MENU_MOVE)) controls.ControlsRow++;
    if (controls.ControlsRow < controls.ControlsScroll) controls.ControlsScroll = controls.ControlsRow;
    if (controls.ControlsRow >= controls.ControlsScroll + ControlsRowsShown)
        controls.ControlsScroll = static_cast<uint8_t>(controls.ControlsRow - ControlsRowsShown + 1);
}

// The end of a wait: whatever ended it must be let go before the screen
// takes another input, or a bound Down would also move the highlight.
void EndWait()
{
    controls.ControlsWaiting = 0;
    controls.ControlsHoldOff = 1;
    NoteMenuAction();
}

// The new input of the waiting action: a key or mouse button for the key
// column, a pad button, stick half or trigger for the pad column.
void TakeNewBinding()
{
    const uint16_t key = FirstKeyHeld();
    if (key != BindNone) {
        BindKey(controls.ControlsRow, key);
        AudioPlay(SND_MENU_CHOOSE);
        EndWait();
        return;
    }
    // B is bound when let go within CancelHoldMs; held longer, it cancels.
    if (controls.WaitBPressedAt >= 0 && !PadButtonHeld(PAD_B)) {
        controls.WaitBPressedAt = -1;
        BindPad(controls.ControlsRow, static_cast<uint8_t>(1 + PAD_B));
        AudioPlay(SND_MENU_CHOOSE);
        EndWait();
        return;
    }
    const uint8_t pad = FirstPadInputHeld();
    if (pad == 1 + PAD_B) {
        if (controls.WaitBPressedAt < 0) controls.WaitBPressedAt = fTime;
        if (fTime - controls.WaitBPressedAt < CancelHoldMs) return;
        controls.WaitBPressedAt = -1;
        AudioPlay(SND_MENU_MOVE);
        EndWait();
        return;
    }
    if (pad != PadNone) {
        controls.WaitBPressedAt = -1;
        BindPad(controls.ControlsRow, pad);
        AudioPlay(SND_MENU_CHOOSE);
        EndWait();
    }
}

}  // namespace

void DrawControlsMenu()
{
    const int shown = controls.ControlsRow - controls.ControlsScroll;
    DrawBoardAndMarker(shown >= 0 && shown < ControlsRowsShown ? RowY(shown) : 0);
    D3DPrint(LabelX, HeadingY, TextColour, "%s", Tr("Controls", "Comandi"));
    D3DPrint(KeyX, HeadingY, TextColour, "%s", Tr("Key", "Tasto"));
    D3DPrint(PadX, HeadingY, TextColour, "Pad");
    for (int i = 0; i < ControlsRowsShown; i++) {
        const int entry = controls.ControlsScroll + i;
        if (entry >= NumControlsEntries) break;
        const int32_t y = RowY(i);
        if (entry < NumActions) {
            D3DPrint(LabelX, y, TextColour, "%s", Say(ActionLabels[entry]));
            DrawBindings(entry, y);
        } else if (entry == ControlsReset && controls.ControlsAsking == 1) {
            D3DPrint(LabelX, y, WaitingColour, "%s",
                     Tr("Reset every control? Enter/A: yes, Esc/B: no",
                        "Ripristinare tutti i comandi? Invio/A: si', Esc/B: no"));
        } else if (entry == ControlsReset) {
            D3DPrint(LabelX, y, TextColour, "%s", Tr("Reset to defaults", "Ripristina predefiniti"));
        } else {
            D3DPrint(LabelX, y, TextColour, "%s", Tr("Back", "Indietro"));
        }
    }
    if (controls.ControlsWaiting == 1)
        D3DPrint(LabelX, RowY(ControlsRowsShown), WaitingColour, "%s",
                 Tr("Esc, or B held a second: cancel", "Esc, o B tenuto un secondo: annulla"));
    if (controls.ControlsScroll > 0) D3DPrint(MoreX, HeadingY, TextColour, "\xE2\x86\x91");
    if (controls.ControlsScroll + ControlsRowsShown < NumControlsEntries)
        D3DPrint(MoreX, RowY(ControlsRowsShown), TextColour, "\xE2\x86\x93");
    DrawFooter(FPS);
}

int32_t KeysControlsMenu()
{
    // Esc ends a wait, so Esc cannot be bound here; the pause action keeps
    // it by default.
    if (controls.ControlsWaiting == 1 && KeyHeld(KEY_ESCAPE)) {
        AudioPlay(SND_MENU_MOVE);
        EndWait();
        return S_OK;
    }
    if (controls.ControlsHoldOff == 1) {
        if (AnythingHeld()) return S_OK;
        controls.ControlsHoldOff = 0;
    }
    if (controls.ControlsWaiting == 1) {
        TakeNewBinding();
        return S_OK;
    }
    // "Reset to defaults" asks to be chosen again; anything else lets it be.
    if (controls.ControlsAsking == 1) {
        if (Accept(MenuChooseHeld(), SND_MENU_CHOOSE)) {
            ResetBindings();
            controls.ControlsAsking = 0;
            controls.ControlsHoldOff = 1;
        } else if (Accept(MenuBackHeld() || MenuUpHeld() || MenuDownHeld(), SND_MENU_MOVE)) {
            controls.ControlsAsking = 0;
            controls.ControlsHoldOff = 1;
        }
        return S_OK;
    }
    MoveHighlight();
    if (Accept(MenuChooseHeld(), SND_MENU_CHOOSE)) {
        if (controls.ControlsRow < NumActions) {
            // The Return (or A) that chose the row is let go before the wait takes anything.
            controls.ControlsWaiting = 1;
            controls.ControlsHoldOff = 1;
            controls.WaitBPressedAt = -1;
        } else if (controls.ControlsRow == ControlsReset) {
            controls.ControlsAsking = 1;
            controls.ControlsHoldOff = 1;
        } else {
            ChangeScreen(STATE_OPTIONS);
        }
        return S_OK;
    }
    if (Accept(MenuBackHeld(), SND_MENU_CHOOSE)) ChangeScreen(STATE_OPTIONS);
    return S_OK;
}
