#include "save/paths.h"

#include <cerrno>
#include <cstdarg>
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

GamePath MakePath(const char* format, ...)
{
    GamePath path;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(path.text, sizeof path.text, format, args);
    va_end(args);
    path.ok = written >= 0 && static_cast<size_t>(written) < sizeof path.text;
    return path;
}

static GamePath NoPath() { return GamePath{"", false}; }

// Drops the trailing '/'s of a path, keeping a lone "/".
static size_t TrimSlashes(GamePath& path)
{
    size_t length = strlen(path.text);
    while (length > 1 && path.text[length - 1] == '/') path.text[--length] = '\0';
    return length;
}

bool IsInstalledCopy(const char* exeDir)
{
    if (exeDir == nullptr) return false;
    GamePath dir = MakePath("%s", exeDir);
    if (!dir.ok) return false;
    const size_t length = TrimSlashes(dir);
    // <prefix>/bin or <prefix>/games: the prefix is what comes before.
    bool found = false;
    static const char* const Folders[] = {"/bin", "/games"};
    for (const char* folder : Folders) {
        const size_t n = strlen(folder);
        if (found || length < n || strcmp(dir.text + length - n, folder) != 0) continue;
        dir.text[length - n] = '\0';
        found = true;
    }
    if (!found) return false;
    const GamePath marker = MakePath("%s/share/quarrow/installed", dir.text);
    return marker.ok && Exists(marker.text);
}

// The executable's folder with its trailing '/'; not ok when unknown.
static GamePath ExeFolder()
{
    GamePath exe = NoPath();
    PlatformExePath(exe.text, sizeof exe.text);
    char* slash = strrchr(exe.text, '/');
    if (slash != nullptr) slash[1] = '\0';
    else exe.text[0] = '\0';
    exe.ok = exe.text[0] != '\0';
    return exe;
}

// $XDG_DATA_HOME when it is an absolute path (the rule for that variable),
// else ~/.local/share, with HOME or the password entry for "~".
static GamePath DataHome()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return MakePath("%s", xdg);
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return NoPath();
    return MakePath("%s/.local/share", home);
}

GamePath GameFolder()
{
    const GamePath exe = ExeFolder();
    if (!exe.ok) return NoPath();
    if (!IsInstalledCopy(exe.text)) return exe;
    GamePath home = DataHome();
    if (!home.ok) return NoPath();
    TrimSlashes(home);
    return MakePath("%s/quarrow/", home.text);
}

// mkdir -p: each missing folder of the path in turn.
static bool MakeFolders(const char* folder)
{
    GamePath path = MakePath("%s", folder);
    if (!path.ok) return false;
    for (char* p = path.text + 1; *p != '\0'; p++) {
        if (*p != '/') continue;
        *p = '\0';
        if (mkdir(path.text, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(path.text, 0755) != 0 && errno != EEXIST) return false;
    struct stat info;
    return stat(path.text, &info) == 0 && S_ISDIR(info.st_mode);
}

bool PrepareGameFolder(GamePath& folder)
{
    folder = GameFolder();
    if (!folder.ok) return false;
    if (!MakeFolders(folder.text)) return false;
    // access() would say yes to root on a read-only mount: make a file.
    const GamePath probe = MakePath("%s.quarrow-write-check", folder.text);
    if (!probe.ok) return false;
    int fd = open(probe.text, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.text);
    return true;
}

GamePath ExePath(const char* name)
{
    // A folder that cannot be named leaves the bare name.
    const GamePath folder = GameFolder();
    return MakePath("%s%s", folder.ok ? folder.text : "", name);
}

GamePath NextScreenshotPath()
{
    const GamePath folder = ExePath("Screenshots");
    if (!folder.ok) return NoPath();
    mkdir(folder.text, 0755); // already there is fine; a failure shows when the file is written
    for (int i = 0; i < INT_MAX; i++) {
        const GamePath name = MakePath("Screenshots/Screenshot%d.png", i);
        const GamePath path = ExePath(name.text);
        if (!path.ok || access(path.text, F_OK) != 0) return path;
    }
    return NoPath();
}
