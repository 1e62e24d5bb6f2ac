// The readable options file "Options.txt" in the game's folder, beside
// Settings.data: the window's placement, the player's options
// (core/options.h) and the controls that differ from the defaults
// (core/bindings.h: "key.<action>=<name>", "pad.<action>=<name>"), one
// "key=value" line each, read at start-up and written whole whenever an
// option changes (app/settingswatch) and at shutdown. A line that is
// missing, damaged or out of range leaves its option at the default;
// unknown keys are passed over; a binding line with an unknown action or
// name keeps the default and is reported on standard error.
// An option is one row of the table in optionsfile.cpp.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// The window as the player left it; read at start-up, updated from the
// window (app/) before every write of the file.
extern const WindowPlacement& WindowOptions;
// The window as it is now, to be written with the options.
void KeepWindowPlacement(const WindowPlacement& placement);

extern const char OptionsFileName[];

// Back to the defaults, then the file's values where it has good ones. Always 0.
int32_t LoadOptionsFile();
// Writes every option; a failed write is ignored (the old file stays). Always 0.
int32_t SaveOptionsFile();

// The options from a file's text (defaults first); exposed for tests.
void ParseOptionsText(const char* text);
