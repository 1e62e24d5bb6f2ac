// Messages to the player. With a game controller in use they are drawn by
// the game in its own window, in the menus' style, and A, B, Return or Esc
// close them (a player with a pad alone has no keyboard for the desktop's
// box); otherwise, and before the window exists, the desktop's "ERRORE" box
// as always. Either way the text goes to standard error.
#pragma once
#include <cstdint>

// Shows `text` to the player: in the window (it waits there, over whatever
// screen comes next, until closed) or in the desktop's box (which returns
// once closed).
void SayToPlayer(const char* text);
// News that is not a failure ("The world was shared as ..."): always on the
// board in the game's window, closed the same way; a plain line on
// standard error.
void TellPlayer(const char* text);
// A message is waiting in the window: it is drawn and takes the input step.
bool MessageShown();
// The board of the oldest message, `fps` in its footer.
void DrawMessage(int32_t fps);
int32_t KeysMessage();
// None waiting, as at start-up.
void ResetMessages();
