// Sharing the cores with Mesa's software rasteriser. Its worker threads
// ("llvmpipe-0", "llvmpipe-1", ...) draw one frame while the game's thread
// prepares the next and hands it over; the game's thread is the one every
// frame waits for. With a hardware driver there are no such threads and
// nothing here changes anything.
#include "platform/sdl/sdl_internal.h"

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace sdl {

void FitRasteriserThreads()
{
    // The rasteriser starts a worker per core by default, so that on two
    // cores three busy threads take turns and each loses its caches at
    // every turn. A core left to the game's thread and the others to the
    // workers keeps every thread on a core of its own. Read when the
    // driver starts, so this comes before the window; a count the player
    // set stays.
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    cpu_set_t usable;
    const long cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable)
                                                                           : sysconf(_SC_NPROCESSORS_ONLN);
    setenv("LP_NUM_THREADS", std::to_string(std::max(1L, cores - 1)).c_str(), 0);
}

// The workers are asked to give way to the game's thread when they share a
// core with it; they still have every core whenever it waits or sleeps.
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
