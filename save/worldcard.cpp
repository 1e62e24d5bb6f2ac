/*
 * Reads and writes a slot's card file as `key=value` text lines. FormatWorldCard and
 * ParseWorldCard convert between a WorldCard and that text, with IsWorldName as the name rule on
 * both sides. ReadWorldCard reads the whole file and parses it, and WriteWorldCard formats into a
 * fixed buffer and replaces the file through a ReplacementFile.
 */
#include "save/worldcard.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "save/replacefile.h"
#include "save/worldfile.h"

GamePath WorldCardPath(int slot) { return SlotFilePath("Mondo%d.info", slot); }

bool IsWorldName(const char* name)
{
    // The length is in bytes, not characters, so 32 bytes hold at most 16 two-byte characters.
    const size_t length = strlen(name);
    if (length == 0 || length > MaxWorldNameBytes) return false;
    for (size_t i = 0; i < length;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // The length of this character by its first byte; the rest must
        // all be continuation bytes.
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // A stray continuation byte or a byte 0xF8 and up gives n of 0; 0xC0 and 0xC1 would begin
        // an overlong two-byte form; a character cut off by the end fails i + n > length.
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > length) return false;
        for (size_t k = 1; k < n; k++)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

int FormatWorldCard(const WorldCard& card, char* out, int size)
{
    // A name failing IsWorldName is written empty so the card parses back. The return value is
    // snprintf's full length, which can reach size or more; the caller checks.
    return snprintf(out, static_cast<size_t>(size),
                    "name=%s\nseed=%" PRId32 "\ncreated=%" PRId64 "\nlast_played=%" PRId64 "\nplay_time=%" PRIu64
                    "\ngenerator=%" PRIu32 "\n",
                    IsWorldName(card.Name) ? card.Name : "", card.Seed, card.Created, card.LastPlayed, card.PlaySeconds,
                    card.GeneratorVersion);
}

namespace {

// A whole decimal number of the line's value, within [low, high].
bool Number(const char* value, int64_t low, int64_t high, int64_t& out)
{
    // Empty text, trailing characters, overflow (errno set by strtoll) and values outside [low,
    // high] all fail.
    if (*value == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long long n = strtoll(value, &end, 10);
    if (errno != 0 || *end != '\0' || n < low || n > high) return false;
    out = n;
    return true;
}

} // namespace

bool ParseWorldCard(const char* text, int length, WorldCard& card)
{
    // Filled in a local copy, so `card` changes only when the whole text is accepted.
    WorldCard read{};
    read.GeneratorVersion = 1; // a card without the line is of the first generator
    bool seed = false;
    int at = 0;
    while (at < length) {
        int end = at;
        while (end < length && text[end] != '\n') end++;
        char line[128];
        // A line of 128 bytes or more rejects the whole card.
        if (end - at >= static_cast<int>(sizeof line)) return false;
        memcpy(line, text + at, static_cast<size_t>(end - at));
        int used = end - at;
        if (used > 0 && line[used - 1] == '\r') used--; // edited where lines end in CR LF
        line[used] = '\0';
        // Moves past the newline; a last line without one simply ends at `length`.
        at = end + 1;
        char* equals = strchr(line, '=');
        // Blank lines, '#' comments and lines without '=' are skipped; the first '=' splits the
        // line, so a value may itself contain '='.
        if (line[0] == '\0' || line[0] == '#' || equals == nullptr) continue;
        *equals = '\0';
        const char* key = line;
        const char* value = equals + 1;
        int64_t n = 0;
        // Unknown keys match no branch and are ignored; a repeated key keeps its last value.
        if (strcmp(key, "name") == 0) {
            // An empty name is accepted and means none was given.
            if (*value != '\0' && !IsWorldName(value)) return false;
            snprintf(read.Name, sizeof read.Name, "%s", value);
        } else if (strcmp(key, "seed") == 0) {
            if (!Number(value, INT32_MIN, INT32_MAX, n)) return false;
            read.Seed = static_cast<int32_t>(n);
            seed = true;
        } else if (strcmp(key, "created") == 0) {
            if (!Number(value, 0, INT64_MAX, n)) return false;
            read.Created = n;
        } else if (strcmp(key, "last_played") == 0) {
            if (!Number(value, 0, INT64_MAX, n)) return false;
            read.LastPlayed = n;
        } else if (strcmp(key, "play_time") == 0) {
            if (!Number(value, 0, INT64_MAX, n)) return false;
            read.PlaySeconds = static_cast<uint64_t>(n);
        } else if (strcmp(key, "generator") == 0) {
            if (!Number(value, 1, UINT32_MAX, n)) return false;
            read.GeneratorVersion = static_cast<uint32_t>(n);
        }
    }
    // The seed is the one line a card must have.
    if (!seed) return false;
    card = read;
    return true;
}

bool ReadWorldCard(int slot, WorldCard& card)
{
    const GamePath path = WorldCardPath(slot);
    if (!path.ok) return false;
    FILE* in = fopen(path.text, "rb");
    if (in == nullptr) return false;
    char text[1024];
    const size_t length = fread(text, 1, sizeof text, in);
    // A file of 1024 bytes or more fills the buffer before EOF is seen and is rejected.
    const bool whole = feof(in) != 0;
    fclose(in);
    return whole && ParseWorldCard(text, static_cast<int>(length), card);
}

bool WriteWorldCard(int slot, const WorldCard& card, int& error)
{
    const GamePath path = WorldCardPath(slot);
    if (!path.ok) {
        error = ENAMETOOLONG;
        return false;
    }
    char text[512];
    const int length = FormatWorldCard(card, text, sizeof text);
    ReplacementFile file{};
    if (length < 0 || length >= static_cast<int>(sizeof text) || !BeginReplacement(file, path.text) ||
        !WriteReplacement(file, reinterpret_cast<const uint8_t*>(text), static_cast<size_t>(length)) ||
        !FinishReplacement(file) || !CommitReplacement(file)) {
        // A card that did not fit in 512 bytes, with no replacement error, reports EINVAL.
        error = file.Error != 0 ? file.Error : EINVAL;
        AbandonReplacement(file);
        return false;
    }
    return true;
}
