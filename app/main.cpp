// Quarrow: a first-person block-world game.
#include "app/frame.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    // The game also shows its message boxes, started again by itself.
    const int box = PlatformMessageBoxProcess(argc, argv);
    return box >= 0 ? box : GameMain();
}
