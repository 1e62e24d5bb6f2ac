#include "core/world.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

_WORLD (*World)[WorldSizeY][WorldSizeZ] = nullptr;
namespace {
struct CellListeners {
    CellListener CellChangedListener = nullptr;
    uint32_t CellChanges = 0; // a frame compares it with the count of the last it drew
};
CellListeners listeners;
} // namespace
const CellListener& CellChangedListener = listeners.CellChangedListener;

void SetCellListener(CellListener listener) { listeners.CellChangedListener = listener; }

void ResetCellListener() { listeners = CellListeners{}; }
const uint32_t& CellChanges = listeners.CellChanges;
void CountCellChange() { listeners.CellChanges++; }

namespace {

constexpr size_t GridBytes = size_t{WorldSizeX} * WorldSizeY * WorldSizeZ * sizeof(_WORLD);
constexpr size_t HugePage = size_t{1} << 21;

} // namespace

bool AllocWorld()
{
    if (World != nullptr) return true;
    // Mapped from the kernel, whose fresh pages are zero and cost nothing
    // until written, and placed on a 2 MB boundary so that all of it can be
    // given in 2 MB pages: the grid is written whole by a new world or a
    // load and read all over by a frame, and in 4 KB pages that cost
    // 100,000 page faults and as many TLB misses. (A heap block would also
    // make the sanitized build poison 50 MB of shadow on every allocation.)
    void* mapped = mmap(nullptr, GridBytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const uintptr_t first = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t start = (first + HugePage - 1) & ~uintptr_t{HugePage - 1};
    // The pages before the boundary and after the grid go back.
    if (start > first) munmap(mapped, start - first);
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t tail = (start + GridBytes + page - 1) & ~(page - 1);
    const uintptr_t last = first + GridBytes + HugePage;
    if (last > tail) munmap(reinterpret_cast<void*>(tail), last - tail);
    // The kernel may refuse huge pages, which changes nothing but the speed.
    madvise(reinterpret_cast<void*>(start), GridBytes, MADV_HUGEPAGE);
    World = reinterpret_cast<_WORLD (*)[WorldSizeY][WorldSizeZ]>(start);
    return true;
}

void FreeWorld()
{
    if (World == nullptr) return;
    munmap(World, GridBytes);
    World = nullptr;
}
