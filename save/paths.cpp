#include "save/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <climits>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

static bool Exists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

static bool Fits(int written, size_t size) { return written >= 0 && static_cast<size_t>(written) < size; }

bool IsInstalledCopy(const char* exeDir)
{
    if (exeDir == nullptr) return false;
    char dir[1100];
    if (!Fits(snprintf(dir, sizeof dir, "%s", exeDir), sizeof dir)) return false;
    size_t length = strlen(dir);
    while (length > 1 && dir[length - 1] == '/') dir[--length] = '\0';
    // <prefix>/bin: the prefix is what comes before the last "/bin".
    if (length < 4 || strcmp(dir + length - 4, "/bin") != 0) return false;
    dir[length - 4] = '\0';
    char marker[1200];
    if (!Fits(snprintf(marker, sizeof marker, "%s/share/quarrow/installed", dir), sizeof marker)) return false;
    return Exists(marker);
}

// The executable's folder with its trailing '/'; "" when unknown.
static void ExeFolder(char* folder, size_t size)
{
    char exe[1000] = "";
    PlatformExePath(exe, sizeof exe);
    char* slash = strrchr(exe, '/');
    if (slash != nullptr) slash[1] = '\0';
    else exe[0] = '\0';
    snprintf(folder, size, "%s", exe);
}

// $XDG_DATA_HOME when it is an absolute path (the rule for that variable),
// else ~/.local/share, with HOME or the password entry for "~".
static bool DataHome(char* folder, size_t size)
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return Fits(snprintf(folder, size, "%s", xdg), size);
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return false;
    return Fits(snprintf(folder, size, "%s/.local/share", home), size);
}

bool GameFolder(char* folder, size_t size)
{
    if (size == 0) return false;
    folder[0] = '\0';
    char exe[1000];
    ExeFolder(exe, sizeof exe);
    if (exe[0] == '\0') return false;
    if (!IsInstalledCopy(exe)) return Fits(snprintf(folder, size, "%s", exe), size);
    char home[1000];
    if (!DataHome(home, sizeof home)) return false;
    size_t length = strlen(home);
    while (length > 1 && home[length - 1] == '/') home[--length] = '\0';
    return Fits(snprintf(folder, size, "%s/quarrow/", home), size);
}

// mkdir -p: each missing folder of the path in turn.
static bool MakeFolders(const char* folder)
{
    char path[1100];
    if (!Fits(snprintf(path, sizeof path, "%s", folder), sizeof path)) return false;
    for (char* p = path + 1; *p != '\0'; p++) {
        if (*p != '/') continue;
        *p = '\0';
        if (mkdir(path, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(path, 0755) != 0 && errno != EEXIST) return false;
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool PrepareGameFolder(char* folder, size_t size)
{
    if (!GameFolder(folder, size)) return false;
    if (!MakeFolders(folder)) return false;
    // access() would say yes to root on a read-only mount: make a file.
    char probe[1200];
    if (!Fits(snprintf(probe, sizeof probe, "%s.quarrow-write-check", folder), sizeof probe)) return false;
    int fd = open(probe, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    close(fd);
    unlink(probe);
    return true;
}

bool BuildExePath(const char* name, char* path, size_t size)
{
    char folder[1000];
    if (!GameFolder(folder, sizeof folder)) folder[0] = '\0';
    return Fits(snprintf(path, size, "%s%s", folder, name), size);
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
        if (access(path, F_OK) != 0) return true;
    }
    return false;
}
