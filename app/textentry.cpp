/*
 * Edits one text field at a time from a single file-scope state. BeginTextEntry takes the starting
 * text and keeps a copy of it. TextEntryKeys runs each input step to add, erase, move over the
 * pad's grid and finish, and DrawTextEntry shows the field and the grid. Text grows and shrinks by
 * whole UTF-8 characters within MaxBytes.
 */
#include "app/textentry.h"

#include <cstdio>
#include <cstring>

#include "app/menukit.h"
#include "app/text.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

namespace {

// The pad's keyboard: four rows of ten, then Shift, Space, Erase, Done.
constexpr int GridColumns = 10, GridRows = 5, LastRowCells = 4;
// Row 3 is the same in both cases, so the digits do not depend on Shift.
const char* const Upper[4] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-_.'", "0123456789"};
const char* const Lower[4] = {"abcdefghij", "klmnopqrst", "uvwxyz-_.'", "0123456789"};
enum { CELL_SHIFT, CELL_SPACE, CELL_ERASE, CELL_DONE };

struct TextEntryState {
    bool Editing = false;
    char Text[MaxEntryBytes + 1] = {};
    char Before[MaxEntryBytes + 1] = {};
    int MaxBytes = MaxEntryBytes;
    int Row = 0, Column = 0;
    bool Shifted = true; // a name starts with a capital
};
TextEntryState entry;

void Append(const char* typed)
{
    for (const char* c = typed; *c != '\0';) {
        const unsigned char u = static_cast<unsigned char>(*c);
        // The character's byte count comes from its lead byte: 110xxxxx gives two, 1110xxxx three,
        // 11110xxx four, and anything else one.
        const int n = u < 0x80 ? 1 : (u & 0xE0) == 0xC0 ? 2 : (u & 0xF0) == 0xE0 ? 3 : (u & 0xF8) == 0xF0 ? 4 : 1;
        const size_t length = strlen(entry.Text);
        // Whole characters that fit, no control characters.
        if (u >= 0x20 && u != 0x7F && length + static_cast<size_t>(n) <= static_cast<size_t>(entry.MaxBytes) &&
            strnlen(c, static_cast<size_t>(n)) == static_cast<size_t>(n)) {
            // With 31 of 32 bytes used, a two-byte character does not fit and is dropped, while a
            // following one-byte letter still goes in.
            memcpy(entry.Text + length, c, static_cast<size_t>(n));
            entry.Text[length + static_cast<size_t>(n)] = '\0';
        }
        // Advances by the bytes actually present, so a sequence cut short at the end is stepped
        // over without reading past the terminator.
        c += strnlen(c, static_cast<size_t>(n));
    }
}

void EraseLast()
{
    // Steps back over continuation bytes (10xxxxxx) and then the lead byte: "aé", 3 bytes, becomes
    // "a".
    size_t length = strlen(entry.Text);
    while (length > 0 && (static_cast<unsigned char>(entry.Text[length - 1]) & 0xC0) == 0x80) length--;
    if (length > 0) length--;
    entry.Text[length] = '\0';
}

void End()
{
    entry.Editing = false;
    InputStopText();
}

// The pad's keyboard: a cell of the grid chosen with A.
TextEntryResult TypeCell()
{
    if (entry.Row < 4) {
        const char typed[2] = {(entry.Shifted ? Upper : Lower)[entry.Row][entry.Column], '\0'};
        Append(typed);
        // After the first letter, small ones, as a name goes on.
        if (entry.Row < 3 && entry.Shifted) entry.Shifted = false;
        return TEXT_EDITING;
    }
    switch (entry.Column) {
    case CELL_SHIFT: entry.Shifted = !entry.Shifted; break;
    case CELL_SPACE: Append(" "); break;
    case CELL_ERASE: EraseLast(); break;
    default: End(); return TEXT_DONE;
    }
    return TEXT_EDITING;
}

} // namespace

void BeginTextEntry(const char* text, int maxBytes)
{
    entry = TextEntryState{};
    entry.Editing = true;
    // maxBytes is capped at MaxEntryBytes, the size of the buffers, and the starting text is cut
    // to that many bytes.
    entry.MaxBytes = maxBytes < MaxEntryBytes ? maxBytes : MaxEntryBytes;
    snprintf(entry.Text, sizeof entry.Text, "%s", text);
    entry.Text[entry.MaxBytes] = '\0';
    memcpy(entry.Before, entry.Text, sizeof entry.Before);
    // Shift starts on only for an empty field, so a name being changed goes on in small letters.
    entry.Shifted = entry.Text[0] == '\0';
    InputStartText();
}

TextEntryResult TextEntryKeys()
{
    if (!entry.Editing) return TEXT_DONE;
    char typed[64];
    InputReadText(typed, sizeof typed);
    Append(typed);
    // The keyboard's own keys: letters typed are text, never menu moves.
    if (KeyHeld(KEY_BACKSPACE) && Accept(true)) EraseLast();
    if (KeyHeld(KEY_RETURN) && Accept(true)) {
        End();
        return TEXT_DONE;
    }
    if (KeyHeld(KEY_ESCAPE) && Accept(true)) {
        // Esc puts the kept copy back, so EnteredText returns the field as it was.
        memcpy(entry.Text, entry.Before, sizeof entry.Text);
        End();
        return TEXT_CANCELLED;
    }
    if (Pad.connected == 0) return TEXT_EDITING;
    // The cell before the moves is compared with the cell after them, so the move sound plays once
    // for each step actually taken.
    const int before = entry.Row * GridColumns + entry.Column;
    if (PadButtonHeld(PAD_DPUP) && entry.Row > 0 && Accept(true)) entry.Row--;
    if (PadButtonHeld(PAD_DPDOWN) && entry.Row < GridRows - 1 && Accept(true)) entry.Row++;
    if (PadButtonHeld(PAD_DPLEFT) && entry.Column > 0 && Accept(true)) entry.Column--;
    const int columns = entry.Row == GridRows - 1 ? LastRowCells : GridColumns;
    if (PadButtonHeld(PAD_DPRIGHT) && entry.Column < columns - 1 && Accept(true)) entry.Column++;
    // Moving down from column 4 or beyond into the four-cell last row lands on Done: column 7
    // becomes 3.
    if (entry.Row == GridRows - 1 && entry.Column >= LastRowCells) entry.Column = LastRowCells - 1;
    if (entry.Row * GridColumns + entry.Column != before) AudioPlay(SND_MENU_MOVE);
    if (PadButtonHeld(PAD_A) && Accept(true)) return TypeCell();
    if (PadButtonHeld(PAD_B) && Accept(true)) EraseLast();
    if (PadButtonHeld(PAD_START) && Accept(true)) {
        End();
        return TEXT_DONE;
    }
    return TEXT_EDITING;
}

const char* EnteredText() { return entry.Text; }
bool EditingText() { return entry.Editing; }

void DrawTextEntry(int32_t x, int32_t y, int32_t keyboardTop)
{
    D3DPrint(x, y, MenuTextColour, "%s_", entry.Text);
    if (!entry.Editing || Pad.connected == 0) return;
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < GridColumns; column++) {
            const char c = (entry.Shifted ? Upper : Lower)[row][column];
            const bool here = row == entry.Row && column == entry.Column;
            // The highlighted cell is drawn 5 pixels further left to make room for its opening
            // bracket.
            D3DPrint(280 + 24 * column - (here ? 5 : 0), keyboardTop + 20 * row, MenuTextColour, here ? "[%c]" : "%c", c);
        }
    const char* const cells[LastRowCells] = {Tr("Shift", "Maiusc"), Tr("Space", "Spazio"), Tr("Erase", "Cancella"),
                                             Tr("Done", "Fatto")};
    for (int column = 0; column < LastRowCells; column++) {
        const bool here = entry.Row == GridRows - 1 && entry.Column == column;
        D3DPrint(280 + 64 * column - (here ? 5 : 0), keyboardTop + 80, MenuTextColour, here ? "[%s]" : "%s",
                 cells[column]);
    }
}

void ResetTextEntry()
{
    // Text input is stopped only when a field was being edited.
    if (entry.Editing) InputStopText();
    entry = TextEntryState{};
}
