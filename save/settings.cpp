#include "save/settings.h"

#include <cstdio>

#include "core/state.h"
#include "save/paths.h"
#include "save/replacefile.h"

static const char SettingsFileName[] = "Settings.data";

int32_t LoadOptions()
{
    const GamePath path = ExePath(SettingsFileName);
    if (!path.ok) return 0;
    FILE* file = fopen(path.text, "rb");
    if (file == nullptr) return 0;
    uint8_t bytes[2];
    size_t got = fread(bytes, 1, 2, file);
    fclose(file);
    // A short file keeps the defaults rather than half-reading garbage.
    if (got != 2) return 0;
    const uint8_t ram = static_cast<uint8_t>(bytes[0] - 1), lang = static_cast<uint8_t>(bytes[1] - 1);
    SetRenderDistance(ram > 4 ? 0 : ram);
    SetLanguage(lang > 1 ? 0 : lang);
    return 0;
}

int32_t SaveOptions()
{
    const GamePath path = ExePath(SettingsFileName);
    if (!path.ok) return 0;
    // Written as a save is: a crash mid-write leaves the old two bytes.
    const uint8_t bytes[2] = {static_cast<uint8_t>(RAM + 1), static_cast<uint8_t>(Lang + 1)};
    ReplacementFile file{};
    if (!BeginReplacement(file, path.text)) return 0;
    if (!WriteReplacement(file, bytes, sizeof bytes) || !FinishReplacement(file) || !CommitReplacement(file)) {
        AbandonReplacement(file);
        return 0;
    }
    int error = 0;
    SyncFolderOf(path.text, error); // the file is whole either way; only its name may lag
    return 0;
}
