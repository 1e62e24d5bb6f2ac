// Sharing two cores with Mesa's software rasteriser. Its worker threads
// ("llvmpipe-0", "llvmpipe-1", ...) draw one frame while the game's thread
// prepares the next and hands it over; the game's thread is the one every
// frame waits for, so the workers are asked to give way to it. They still
// have every core whenever the game's thread waits or sleeps. With a
// hardware driver there are no such threads and nothing changes.
#include "platform/sdl/sdl_internal.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace sdl {

void LowerRasteriserPriority()
{
    // Nice 10 against the game's 0: about a tenth of a shared core, all of an idle one.
    constexpr int WorkerNice = 10;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe-", 0) != 0) continue;
        // On Linux a thread id names that one thread here.
        setpriority(PRIO_PROCESS, static_cast<id_t>(std::atoi(entry->d_name)), WorkerNice);
    }
    closedir(tasks);
}

} // namespace sdl
