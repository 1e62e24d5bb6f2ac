#include "core/world.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

_WORLD (*World)[WorldSizeY][WorldSizeZ] = nullptr;
CellListener CellChangedListener = nullptr;

void SetCellListener(CellListener listener) { CellChangedListener = listener; }

void ResetCellListener() { CellChangedListener = nullptr; }

bool AllocWorld()
{
    if (World != nullptr) return true;
    // calloc hands out zero pages lazily, so the 400 MB cost nothing until written.
    World = static_cast<_WORLD (*)[WorldSizeY][WorldSizeZ]>(calloc(WorldSizeX, sizeof *World));
    if (World == nullptr) return false;
    // Asked for in 2 MB pages: the grid is written whole by a new world or
    // a load, and read all over by a frame, and 4 KB pages made that cost
    // 100,000 page faults and as many TLB misses. Only the whole 2 MB pages
    // inside the block can be given; the kernel may also refuse, which
    // changes nothing but the speed.
    const uintptr_t huge = uintptr_t{1} << 21;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(World) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(World) + WorldSizeX * sizeof *World) & ~(huge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return true;
}

void FreeWorld()
{
    if (World == nullptr) return;
    free(World);
    World = nullptr;
}
