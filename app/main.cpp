// Quarrow: a first-person block-world game.
#include "app/frame.h"
#include "app/worldmenu.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    // The game also shows its message boxes, started again by itself.
    const int box = PlatformMessageBoxProcess(argc, argv);
    if (box >= 0) return box;
    // "quarrow FILE.quarrow": a shared world to open (the file manager's double-click).
    if (argc == 2 && argv[1][0] != '-') NoteSharedFileToOpen(argv[1]);
    return GameMain();
}
