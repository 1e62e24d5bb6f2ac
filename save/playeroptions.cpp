/*
 * Keeps four player options as key=value lines in a text file beside the executable.
 * LoadPlayerOptions resets the options, splits each line at its first '=' and passes both halves
 * to ReadPlayerOption. ReadPlayerOption trims them, parses the value with SmallNumber and applies
 * it only when it is a legal step, so a bad line leaves what was already set. SavePlayerOptions
 * builds the text with WritePlayerOptions and writes it through the replacement-file steps.
 */
#include "save/playeroptions.h"

#include <cstdio>
#include <cstdlib>

#include "core/options.h"
#include "save/paths.h"
#include "save/replacefile.h"

static const char PlayerOptionsFileName[] = "Options.txt";

namespace {

// A whole decimal number of at most three digits, else -1.
int SmallNumber(std::string_view text)
{
    // Allowing at most three digits keeps n from overflowing, so "1000", "+5" or "" all give -1.
    if (text.empty() || text.size() > 3) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The step of `table` holding `value`, else -1.
int StepOf(const int* table, int count, int value)
{
    for (int i = 0; i < count; i++)
        if (table[i] == value) return i;
    return -1;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool ReadPlayerOption(std::string_view key, std::string_view value)
{
    const int n = SmallNumber(Trim(value));
    key = Trim(key);
    if (key == "volume") {
        // Only multiples of ten from 0 to 100 are kept, so "55" or "110" leave SoundVolume
        // unchanged.
        if (n >= 0 && n <= 100 && n % 10 == 0) SoundVolume = static_cast<uint8_t>(n);
    } else if (key == "mouse_sensitivity") {
        // The file stores the table's value, not the step index, so the lookup turns the stored
        // value back into its index. A value that is not in the table is ignored.
        const int step = StepOf(MouseSensitivities, NumMouseSteps, n);
        if (step >= 0) MouseStep = static_cast<uint8_t>(step);
    } else if (key == "field_of_view") {
        const int step = StepOf(FieldsOfView, NumFovSteps, n);
        if (step >= 0) FovStep = static_cast<uint8_t>(step);
    } else if (key == "invert_mouse") {
        if (n == 0 || n == 1) InvertMouse = static_cast<uint8_t>(n);
    } else {
        return false;
    }
    return true;
}

void WritePlayerOptions(std::string& text)
{
    char lines[160];
    // A step beyond its table is written as the default step's value, so indexing never reads past
    // the array. invert_mouse is written as 1 only when it is exactly 1.
    std::snprintf(lines, sizeof lines, "volume=%d\nmouse_sensitivity=%d\nfield_of_view=%d\ninvert_mouse=%d\n",
                  SoundVolume, MouseSensitivities[MouseStep < NumMouseSteps ? MouseStep : DefaultMouseStep],
                  FieldsOfView[FovStep < NumFovSteps ? FovStep : DefaultFovStep], InvertMouse == 1 ? 1 : 0);
    text += lines;
}

int32_t LoadPlayerOptions()
{
    ResetPlayerOptions();
    char path[1100];
    if (!BuildExePath(PlayerOptionsFileName, path, sizeof path)) return 0;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    // Lines longer than this are not ours: they are skipped whole.
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::string_view text(line);
        // A full buffer with no '\n' before the end of the file means the line is longer than the
        // buffer. The rest of it is read and dropped up to its newline, so that rest is never
        // parsed as a line of its own.
        if (!text.empty() && text.back() != '\n' && !std::feof(file)) {
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {
            }
            continue;
        }
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        // Splitting at the first '=' leaves any later '=' in the value, and SmallNumber then
        // rejects it.
        ReadPlayerOption(text.substr(0, equals), text.substr(equals + 1));
    }
    std::fclose(file);
    return 0;
}

int32_t SavePlayerOptions()
{
    char path[1100];
    if (!BuildExePath(PlayerOptionsFileName, path, sizeof path)) return 0;
    std::string text;
    WritePlayerOptions(text);
    ReplacementFile file;
    if (!BeginReplacement(file, path)) return 0;
    if (WriteReplacement(file, reinterpret_cast<const uint8_t*>(text.data()), text.size()) &&
        FinishReplacement(file) && CommitReplacement(file))
        return 0;
    AbandonReplacement(file);
    return 0;
}
