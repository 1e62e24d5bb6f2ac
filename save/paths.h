// Paths of the game's own files, which live beside the executable.
#pragma once
#include <cstddef>

// Writes the executable's directory (with its trailing '/') followed by
// `name` into `path`; false when it does not fit.
bool BuildExePath(const char* name, char* path, size_t size);

// The first free name of Screenshots/Screenshot0.png, Screenshot1.png, ...
// beside the executable, creating the folder when it is missing; false when
// no name can be made.
bool NextScreenshotPath(char* path, size_t size);
