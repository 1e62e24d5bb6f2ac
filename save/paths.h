// Where the game's files live, decided in one place: the settings, the
// world slots with their seeds, the options file and "Screenshots".
//
// A copy run from its own folder (the build folder, an unpacked archive)
// keeps them beside the executable. An installed copy keeps them in
// $XDG_DATA_HOME/quarrow/ (~/.local/share/quarrow/ when that is unset): a
// copy is installed when its executable sits in <prefix>/bin/ or
// <prefix>/games/ (where Debian keeps games) and
// <prefix>/share/quarrow/installed exists, a marker the install step
// writes. Who runs it (root or not) changes nothing.
#pragma once
#include <cstddef>

// Every path the game builds. `ok` is false when the path asked for did not
// fit (or could not be named); `text` then holds what fitted, which may be
// shown in a message but never opened.
struct GamePath {
    char text[1100];
    bool ok;
};

// printf into a GamePath.
GamePath MakePath(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether an executable in folder `exeDir` (with or without its trailing
// '/') is an installed copy, by the rule above.
bool IsInstalledCopy(const char* exeDir);

// The folder of the game's files, with its trailing '/'; not ok when it
// cannot be named (no executable path; no XDG_DATA_HOME and no HOME).
GamePath GameFolder();

// Makes the game's folder (with its parents) when it is missing and checks
// that a file can be made in it. False when not, with `folder` holding the
// folder's path for the message.
bool PrepareGameFolder(GamePath& folder);

// The game's folder followed by `name` (beside the executable for a copy run
// from its own folder, whence the name).
GamePath ExePath(const char* name);

// The first free name of Screenshots/Screenshot0.png, Screenshot1.png, ...
// in the game's folder, creating "Screenshots" when it is missing; not ok
// when no name can be made.
GamePath NextScreenshotPath();
