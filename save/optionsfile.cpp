/*
 * Reads and writes the options text. One table of rows drives both directions: each row holds a
 * key, the accepted range, a default, a getter and a setter. ParseOptionsText first sets every row
 * to its default and resets the bindings. It then splits the text on newlines and hands each line
 * to TakeLine, which sends key./pad. lines to the binding parsers and the rest to the matching
 * row's setter after a range check. SaveOptionsFile builds the whole text from the getters and the
 * non-default bindings and writes it through a replacement file.
 */
#include "save/optionsfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/options.h"
#include "save/paths.h"
#include "save/replacefile.h"

namespace {
// File-local, so only KeepWindowPlacement and the window rows' setters change it; the rest of the
// program reads it through the const reference below.
struct WindowOptionsState {
    WindowPlacement WindowOptions = {};
};
WindowOptionsState window;
} // namespace
const WindowPlacement& WindowOptions = window.WindowOptions;
const char OptionsFileName[] = "Options.txt";

void KeepWindowPlacement(const WindowPlacement& placement) { window.WindowOptions = placement; }

namespace {

// The step of `table` holding `value`, else -1.
int StepOf(const int* table, int count, int value)
{
    // Linear search: a value in the option's range but missing from its table gives -1, and the
    // setters then leave the option as ParseOptionsText's defaults set it.
    for (int i = 0; i < count; i++)
        if (table[i] == value) return i;
    return -1;
}

// Every option is a whole number within a range; flags are 0 or 1. A
// setter may refuse a value in range that is not one of the option's
// steps: the option then keeps its default.
struct OptionRow {
    const char* key;
    // min and max are checked in TakeLine before set is called; fallback is what ParseOptionsText
    // sets before reading any line.
    int min, max, fallback;
    int (*get)();
    void (*set)(int);
    const char* comment;  // written above the line
};

const OptionRow Rows[] = {
    {"window_width", 320, 16384, 800, [] { return window.WindowOptions.width; },
     [](int v) { window.WindowOptions.width = v; }, "Window size in pixels when it is neither maximised nor fullscreen"},
    {"window_height", 240, 16384, 600, [] { return window.WindowOptions.height; },
     [](int v) { window.WindowOptions.height = v; }, nullptr},
    {"window_maximised", 0, 1, 0, [] { return window.WindowOptions.maximised ? 1 : 0; },
     [](int v) { window.WindowOptions.maximised = v != 0; }, "1: the window opens maximised"},
    {"fullscreen", 0, 1, 0, [] { return window.WindowOptions.fullscreen ? 1 : 0; },
     [](int v) { window.WindowOptions.fullscreen = v != 0; }, "1: the game opens fullscreen (F11 or Alt+Enter switch)"},
    {"volume", 0, 100, DefaultVolume, [] { return static_cast<int>(SoundVolume); },
     [](int v) {
         // Only multiples of 10 are taken: "volume=55" passes the 0..100 range check, but 55 % 10
         // is 5, so the volume stays at its default.
         if (v % 10 == 0) SetSoundVolume(static_cast<uint8_t>(v));
     },
     "Sound volume in percent, in steps of 10"},
    {"mouse_sensitivity", 1, 999, MouseSensitivities[DefaultMouseStep],
     [] { return MouseSensitivities[MouseStep < NumMouseSteps ? MouseStep : DefaultMouseStep]; },
     [](int v) {
         const int step = StepOf(MouseSensitivities, NumMouseSteps, v);
         if (step >= 0) SetMouseStep(static_cast<uint8_t>(step));
     },
     "Mouse sensitivity in percent of the standard: 50, 75, 100, 150 or 200"},
    {"field_of_view", 1, 179, FieldsOfView[DefaultFovStep],
     [] { return FieldsOfView[FovStep < NumFovSteps ? FovStep : DefaultFovStep]; },
     [](int v) {
         const int step = StepOf(FieldsOfView, NumFovSteps, v);
         if (step >= 0) SetFovStep(static_cast<uint8_t>(step));
     },
     "Vertical field of view in degrees: 50, 55, 60, 70, 80 or 90"},
    {"invert_mouse", 0, 1, 0, [] { return InvertMouse == 1 ? 1 : 0; },
     [](int v) { SetInvertMouse(static_cast<uint8_t>(v)); }, "1: pushing the mouse away looks up (the right stick too)"},
    {"pad_look", 0, NumLookSteps - 1, DefaultLookStep, [] { return static_cast<int>(LookStep); },
     [](int v) { SetLookStep(static_cast<uint8_t>(v)); },
     "Game controller: the right stick's look speed, step 0..4 (2: half a turn in 0.6 s)"},
    {"pad_deadzone", MinDeadZone, MaxDeadZone, DefaultDeadZone, [] { return static_cast<int>(PadDeadZone); },
     [](int v) { SetPadDeadZone(static_cast<uint8_t>(v)); },
     "Game controller: the sticks' dead zone in percent of full tilt, 5..50"},
    {"frame_rate", FrameRateUnlimited, 999, FrameRateDisplay, [] { return FrameRateNow(); },
     [](int v) {
         const int step = StepOf(FrameRates, NumFrameRateSteps, v);
         if (step >= 0) SetFrameRateStep(static_cast<uint8_t>(step));
     },
     "Frames a second: 0 as the display refreshes, 30, 60, 120, or -1 as many as the machine draws"},
};

// The leading newline leaves a blank line between the last option and this comment block.
const char BindingsComment[] =
    "\n# Controls that differ from the defaults, one a line: key.<action>=<key> with\n"
    "# the key's position named as on a US keyboard (W, Space, Left Shift, Keypad 8,\n"
    "# Mouse 1 .. Mouse 5) and pad.<action>=<button or axis> (a, b, x, y, back, start,\n"
    "# leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft,\n"
    "# dpright, lefttrigger, righttrigger, -leftx, +leftx, -lefty, +lefty, -rightx,\n"
    "# +rightx, -righty, +righty); none unbinds. Actions: forward back left right run\n"
    "# jump mine place hotbar1..hotbar9 hotbar_prev hotbar_next inventory recipes\n"
    "# recipe_up recipe_down craft hud debug screenshot distance fullscreen pause\n";

std::string Trim(std::string s)
{
    // '\r' is trimmed so that a file saved with CRLF line ends still parses; an all-blank line
    // becomes "".
    const char* space = " \t\r";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// "key.<action>=<name>" or "pad.<action>=<name>". A line the game cannot
// use leaves the action's default and says so: a silently ignored binding
// would look like a game that does not listen.
void TakeBindingLine(const std::string& line, bool pad, const std::string& actionName, const std::string& value)
{
    int action = 0;
    if (!ActionFromName(actionName.c_str(), action)) {
        std::fprintf(stderr, "%s: unknown action \"%s\" in \"%s\"; the line is passed over\n", OptionsFileName,
                     actionName.c_str(), line.c_str());
        return;
    }
    uint16_t key = BindNone;
    uint8_t input = PadNone;
    // The parser for the value is chosen by the line's prefix; on failure the action keeps the
    // default that ResetBindings gave it.
    if (pad ? !PadBindingFromName(value.c_str(), input) : !KeyBindingFromName(value.c_str(), key)) {
        std::fprintf(stderr, "%s: unknown %s \"%s\" in \"%s\"; %s keeps its default\n", OptionsFileName,
                     pad ? "pad input" : "key", value.c_str(), line.c_str(), ActionName(action));
        return;
    }
    if (pad) BindPad(action, input);
    else BindKey(action, key);
}

void TakeLine(const std::string& raw)
{
    std::string line = Trim(raw);
    // Lines without '=' are ignored silently, like comments and blank lines.
    if (line.empty() || line[0] == '#') return;
    size_t equals = line.find('=');
    if (equals == std::string::npos) return;
    std::string key = Trim(line.substr(0, equals)), value = Trim(line.substr(equals + 1));
    // A key shorter than four characters fails both compares. Otherwise key[0] tells "pad." from
    // "key.", and the action name is what follows the dot.
    if (key.compare(0, 4, "key.") == 0 || key.compare(0, 4, "pad.") == 0) {
        TakeBindingLine(line, key[0] == 'p', key.substr(4), value);
        return;
    }
    for (const OptionRow& row : Rows) {
        // Each line sets its row again, so with a duplicate key the last good line wins; a bad
        // later line returns before set and keeps the earlier value.
        if (key != row.key) continue;
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(value.c_str(), &end, 10);
        // Rejects an empty value, trailing characters such as "80x", an overflowing number (errno
        // set by strtol) and anything outside the row's range.
        if (value.empty() || *end != '\0' || errno != 0 || v < row.min || v > row.max) return;
        row.set(static_cast<int>(v));
        return;
    }
}

} // namespace

void ParseOptionsText(const char* text)
{
    // Defaults come first, so an option the text omits or rejects ends at its fallback rather than
    // at its previous value.
    for (const OptionRow& row : Rows) row.set(row.fallback);
    ResetBindings();
    if (text == nullptr) return;
    std::string all = text, line;
    size_t start = 0;
    // Using <= lets a last line without a newline be read. For "a=1" (size 3), find gives npos,
    // end is 3, and "a=1" is taken; start then becomes 4 and the loop ends. A trailing newline
    // adds one empty line, which TakeLine skips.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        TakeLine(all.substr(start, end - start));
        start = end + 1;
    }
}

int32_t LoadOptionsFile()
{
    std::string text;
    const GamePath path = ExePath(OptionsFileName);
    if (path.ok) {
        // A missing or unreadable file leaves `text` empty, so every option and binding ends at
        // its default.
        if (FILE* file = fopen(path.text, "rb")) {
            char buffer[4096];
            size_t got;
            // The file is a few lines; a huge one is not ours and is cut.
            while ((got = fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < 65536) text.append(buffer, got);
            fclose(file);
        }
    }
    ParseOptionsText(text.c_str());
    return 0;
}

int32_t SaveOptionsFile()
{
    std::string text = "# Quarrow options: one key=value a line. The game rewrites this file\n"
                       "# whenever an option changes; a line it cannot read keeps that option's default.\n";
    for (const OptionRow& row : Rows) {
        if (row.comment != nullptr) text += std::string("\n# ") + row.comment + "\n";
        text += std::string(row.key) + "=" + std::to_string(row.get()) + "\n";
    }
    text += BindingsComment;
    // Only bindings that differ from the defaults are written; loading resets all bindings before
    // reading, so an absent line means the default.
    for (int action = 0; action < NumActions; action++)
        if (KeyBindings[action] != DefaultKeyBinding(action))
            text += std::string("key.") + ActionName(action) + "=" + KeyBindingName(KeyBindings[action]) + "\n";
    for (int action = 0; action < NumActions; action++)
        if (PadBindings[action] != DefaultPadBinding(action))
            text += std::string("pad.") + ActionName(action) + "=" + PadBindingName(PadBindings[action]) + "\n";
    const GamePath path = ExePath(OptionsFileName);
    // Every failure path returns 0 too, and on a failed write the replacement is abandoned, so the
    // old file stays as it was.
    if (!path.ok) return 0;
    ReplacementFile file{};
    if (!BeginReplacement(file, path.text)) return 0;
    if (!WriteReplacement(file, reinterpret_cast<const uint8_t*>(text.data()), text.size()) ||
        !FinishReplacement(file) || !CommitReplacement(file)) {
        AbandonReplacement(file);
        return 0;
    }
    int error = 0;
    SyncFolderOf(path.text, error); // the file is whole either way; only its name may lag
    return 0;
}
