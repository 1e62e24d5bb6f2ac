#include "save/paths.h"

#include <cstdio>
#include <cstring>

#include <climits>
#include <sys/stat.h>

#include "platform/platform.h"

bool BuildExePath(const char* name, char* path, size_t size)
{
    char exe[1000] = "";
    PlatformExePath(exe, sizeof exe);
    char* slash = strrchr(exe, '/');
    if (slash != nullptr) slash[1] = '\0';
    else exe[0] = '\0';
    int written = snprintf(path, size, "%s%s", exe, name);
    return written >= 0 && static_cast<size_t>(written) < size;
}

static bool Exists(const char* path)
{
    FILE* file = fopen(path, "r");
    if (file == nullptr) return false;
    fclose(file);
    return true;
}

bool NextScreenshotPath(char* path, size_t size)
{
    char folder[1100];
    if (!BuildExePath("Screenshots", folder, sizeof folder)) return false;
    mkdir(folder, 0755); // already there is fine; a failure shows when the file is written
    for (int i = 0; i < INT_MAX; i++) {
        char name[48];
        snprintf(name, sizeof name, "Screenshots/Screenshot%d.png", i);
        if (!BuildExePath(name, path, size)) return false;
        if (!Exists(path)) return true;
    }
    return false;
}
