#include "app/worldchanges.h"

#include <algorithm>

#include "save/sharedworld.h"

namespace {
struct WorldChangesState {
    bool WorldChangesKnown = false;
    std::vector<uint32_t> Positions;
    size_t SortedUpTo = 0; // Positions[0 .. SortedUpTo) increasing, each once
};
WorldChangesState changes;

void Tidy()
{
    std::vector<uint32_t>& p = changes.Positions;
    if (changes.SortedUpTo == p.size()) return;
    std::sort(p.begin() + static_cast<std::ptrdiff_t>(changes.SortedUpTo), p.end());
    std::inplace_merge(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(changes.SortedUpTo), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    changes.SortedUpTo = p.size();
}
} // namespace
const bool& WorldChangesKnown = changes.WorldChangesKnown;

void StartWorldChanges(const uint32_t* positions, size_t count, bool known)
{
    changes = WorldChangesState{};
    changes.WorldChangesKnown = known;
    if (known) changes.Positions.assign(positions, positions + count);
    Tidy();
}

void NoteWorldChange(int x, int y, int z)
{
    if (!changes.WorldChangesKnown) return;
    std::vector<uint32_t>& p = changes.Positions;
    // Mining and building touch the same few cells again and again: the
    // list is tidied whenever its unsorted end has grown as long as the rest.
    p.push_back(CellIndex(x, y, z));
    if (p.size() - changes.SortedUpTo > std::max<size_t>(4096, changes.SortedUpTo)) Tidy();
    if (changes.SortedUpTo > MaxWorldChanges) StartWorldChanges(nullptr, 0, false);
}

const std::vector<uint32_t>& WorldChanges()
{
    Tidy();
    return changes.Positions;
}

void ResetWorldChanges()
{
    changes = WorldChangesState{};
}
