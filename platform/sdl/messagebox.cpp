// The "ERRORE" box, shown by a process of its own: the game started again
// with a flag. SDL draws an X11 box in a child it forks, which outlived a
// game killed under it and stayed on screen; the box process leads a
// process group of its own and takes the whole group down when the game
// ends, however it ends (the kernel's parent-death signal).
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char BoxFlag[] = "--quarrow-message-box";

// Lines of at most this many characters: a box as wide as its longest
// line would be wider than a small screen.
constexpr size_t BoxColumns = 72;

void EndBoxGroup(int) { kill(0, SIGKILL); }

} // namespace

namespace sdl {

std::string WrapForBox(const char* text)
{
    std::string out;
    size_t column = 0, lineStart = 0, lastSpace = std::string::npos;
    for (const char* p = text; *p != '\0'; p++) {
        const char c = *p;
        out.push_back(c);
        if (c == '\n') {
            column = 0;
            lineStart = out.size();
            lastSpace = std::string::npos;
            continue;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue; // inside a UTF-8 character
        if (c == ' ') lastSpace = out.size() - 1;
        if (++column <= BoxColumns || lastSpace == std::string::npos || lastSpace < lineStart) continue;
        // The line breaks at its last space; what followed starts the next.
        out[lastSpace] = '\n';
        lineStart = lastSpace + 1;
        lastSpace = std::string::npos;
        column = 0;
        for (size_t i = lineStart; i < out.size(); i++)
            if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) column++;
    }
    return out;
}

bool ShowBoxInOwnProcess(const char* text)
{
    char game[24];
    snprintf(game, sizeof game, "%ld", static_cast<long>(getpid()));
    const pid_t box = fork();
    if (box < 0) return false;
    if (box == 0) {
        // Only what is safe between fork and exec in a program with threads.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl("/proc/self/exe", "quarrow", BoxFlag, text, game, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(box, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace sdl

int PlatformMessageBoxProcess(int argc, char** argv)
{
    if (argc != 4 || strcmp(argv[1], BoxFlag) != 0) return -1;
    const pid_t game = static_cast<pid_t>(strtol(argv[3], nullptr, 10));
    // SDL's own child (X11) or helper (zenity on Wayland) joins this group.
    setpgid(0, 0);
    struct sigaction action {};
    action.sa_handler = EndBoxGroup;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) return 0; // the game ended before the signal was asked for
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const std::string wrapped = sdl::WrapForBox(argv[2]);
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "ERRORE", wrapped.c_str(), nullptr);
    SDL_Quit();
    return shown == 0 ? 0 : 1;
}
