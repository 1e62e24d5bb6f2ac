// The player's options (core/options.h) as readable "key=value" lines:
// volume=0..100, mouse_sensitivity=<percent>, field_of_view=<degrees>,
// invert_mouse=0|1. Until they join the window's options file they live in
// "Options.txt" beside the executable, read once at start-up and written
// once at shutdown. A damaged or unknown line leaves its default.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Applies one line's key and value; false when the key is not one of these
// four. A value that is not one of the option's steps keeps the current one.
bool ReadPlayerOption(std::string_view key, std::string_view value);
// The four lines, each ending in '\n', appended to `text`.
void WritePlayerOptions(std::string& text);

// Defaults, then every line of Options.txt that can be read. Always 0.
int32_t LoadPlayerOptions();
// Writes Options.txt whole or not at all; a failed write is ignored. Always 0.
int32_t SavePlayerOptions();
