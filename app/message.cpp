#include "app/message.h"

#include <cstdio>
#include <cstring>

#include "app/text.h"
#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"

namespace {

// Waiting messages, oldest first; one that does not fit is cut.
constexpr int MaxMessages = 4;
constexpr size_t MaxMessageBytes = 600;
namespace {
struct MessageList {
    char Messages[MaxMessages][MaxMessageBytes] = {};
    int NumMessages = 0;
};
MessageList messages;
} // namespace

constexpr uint32_t TextColour = 0xFF000000; // the menus' black

// Lines of the board: text from x 180, wrapped at 60 characters, under it "OK".
constexpr int32_t TextX = 180, FirstRow = 240, RowStep = 20, MaxLines = 6;
constexpr size_t LineChars = 60;
constexpr int32_t OkRow = FirstRow + RowStep * (MaxLines + 1);

// The next line of `text` from `at`: up to LineChars characters, broken at
// the last space; `next` is where the line after it starts.
size_t NextLine(const char* text, size_t at, size_t& next)
{
    const size_t length = strlen(text);
    if (length - at <= LineChars) {
        next = length;
        return length - at;
    }
    size_t cut = at + LineChars;
    while (cut > at && text[cut] != ' ') cut--;
    if (cut == at) cut = at + LineChars; // one long word
    next = text[cut] == ' ' ? cut + 1 : cut;
    return cut - at;
}

} // namespace

static void Queue(const char* text)
{
    if (messages.NumMessages == MaxMessages) return; // the player has enough to read
    snprintf(messages.Messages[messages.NumMessages++], MaxMessageBytes, "%s", text);
}

void ResetMessages()
{
    messages = MessageList{};
}

void SayToPlayer(const char* text)
{
    if (text == nullptr) text = "";
    if (Pad.connected == 0 || State == STATE_NONE) {
        PlatformMessageBox(text);
        return;
    }
    fprintf(stderr, "ERRORE: %s\n", text);
    fflush(stderr);
    Queue(text);
}

void TellPlayer(const char* text)
{
    if (text == nullptr) text = "";
    fprintf(stderr, "%s\n", text);
    fflush(stderr);
    Queue(text);
}

bool MessageShown() { return messages.NumMessages > 0 && State != STATE_PROGRESS; }

void DrawMessage(int32_t fps)
{
    DrawMenuBackground(OkRow);
    const char* text = messages.Messages[0];
    size_t at = 0;
    for (int line = 0; line < MaxLines && text[at] != '\0'; line++) {
        size_t next = 0;
        const size_t count = NextLine(text, at, next);
        D3DPrint(TextX, FirstRow + RowStep * line, TextColour, "%.*s", static_cast<int>(count), text + at);
        at = next;
    }
    D3DPrint(400, OkRow, TextColour, "OK");
    DrawFooter(fps);
}

int32_t KeysMessage()
{
    if (!(MenuChooseHeld() || MenuBackHeld()) || !MenuGateOpen()) return S_OK;
    NoteMenuAction();
    memmove(messages.Messages[0], messages.Messages[1], sizeof messages.Messages[0] * (MaxMessages - 1));
    messages.NumMessages--;
    // The press that closed the last one does not also act on the screen below.
    if (messages.NumMessages == 0) ConsumeHeldInputs();
    return S_OK;
}
