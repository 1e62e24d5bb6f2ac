// The cells of the world in play that its seed does not make: every cell
// play changed since the world was made, kept across Saves and loads
// through the slot's newest backup (or found once, for a world saved before
// backups, by making its seed's world and comparing). What a backup and a
// shared world hold besides the tail. Cells changed back to what the
// generator made stay listed: harmless, the list says where to look.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// More cells than play could change: a world this far from its seed's is
// not kept as one (made by a tool, say), and is neither backed up nor shared.
constexpr size_t MaxWorldChanges = 4000000;

// Whether the list is whole: false for a world whose seed is not known (a
// slot without its seed file) until it is made again from one.
extern const bool& WorldChangesKnown;

// The world in play is its seed's world with these cells (positions as
// CellIndex, in any order); `known` false: not known at all.
void StartWorldChanges(const uint32_t* positions, size_t count, bool known = true);
// A cell play changed (the cell listener's).
void NoteWorldChange(int x, int y, int z);
// The changed cells, increasing, each once.
const std::vector<uint32_t>& WorldChanges();
// None known, as at start-up.
void ResetWorldChanges();
