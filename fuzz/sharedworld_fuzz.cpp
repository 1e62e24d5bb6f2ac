// The shared world reader under libFuzzer: any bytes are decoded, as a file
// a player was sent; and the same bytes again with everything after the
// head and name taken as the inflated body, deflated and sealed here, so
// that what lies behind the checksums (the positions, values, tail and
// counts) is reached too. A world read must be one the game can play and
// must write back to the same world; a refusal must leave the caller's
// world alone and agree with what the head alone says.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/blocks.h"
#include "save/journal.h"
#include "save/sharedworld.h"
#include "save/worldcard.h"
#include "save/worldformat.h"

namespace {

namespace H = sharedhead;

// The generator versions this reader pretends to know.
constexpr uint32_t Newest = 3;

void Put32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Heap bytes of exactly `size`, so that the sanitizer sees a read past them.
std::unique_ptr<uint8_t[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
    if (size > 0) memcpy(bytes.get(), data, size);
    return bytes;
}

SharedWorld Sentinel()
{
    SharedWorld w;
    w.Seed = 0x5EED;
    w.CellCount = 1;
    w.Positions = {17};
    w.Cells = {_WORLD{ID_DIRT, 0}};
    return w;
}

bool IsSentinel(const SharedWorld& w)
{
    return w.Seed == 0x5EED && w.CellCount == 1 && w.Positions.size() == 1 && w.Positions[0] == 17 &&
           w.Cells.size() == 1 && w.Tail.empty() && w.GeneratorVersion == 0;
}

bool SameHead(const SharedWorld& a, const SharedWorld& b)
{
    return a.GeneratorVersion == b.GeneratorVersion && a.Seed == b.Seed && strcmp(a.Card.Name, b.Card.Name) == 0 &&
           a.Card.Created == b.Card.Created && a.Card.LastPlayed == b.Card.LastPlayed &&
           a.Card.PlaySeconds == b.Card.PlaySeconds && a.Card.Seed == b.Card.Seed &&
           a.Card.GeneratorVersion == b.Card.GeneratorVersion && a.Stamp.Size == b.Stamp.Size &&
           a.Stamp.Checksum == b.Stamp.Checksum && a.CellCount == b.CellCount;
}

bool SameWorld(const SharedWorld& a, const SharedWorld& b)
{
    if (!SameHead(a, b) || a.Positions != b.Positions || a.Tail != b.Tail || a.Cells.size() != b.Cells.size())
        return false;
    for (size_t i = 0; i < a.Cells.size(); i++)
        if (a.Cells[i].BlockValue != b.Cells[i].BlockValue || a.Cells[i].BlockOptions != b.Cells[i].BlockOptions)
            return false;
    return true;
}

// What a world read must be for the game to play it.
bool Playable(const SharedWorld& w)
{
    if (w.GeneratorVersion == 0 || w.GeneratorVersion > Newest || w.Card.Seed != w.Seed ||
        w.Card.GeneratorVersion != w.GeneratorVersion)
        return false;
    if (w.Card.Name[0] != '\0' && !IsWorldName(w.Card.Name)) return false;
    if (w.Positions.size() != w.CellCount || w.Cells.size() != w.CellCount) return false;
    for (size_t i = 0; i < w.Positions.size(); i++) {
        if (w.Positions[i] >= WorldCells || (i > 0 && w.Positions[i] <= w.Positions[i - 1])) return false;
        if (!IsAssignedValue(w.Cells[i].BlockValue)) return false;
    }
    return TailValuesAssigned(w.Tail.data(), w.Tail.size());
}

void Check(const uint8_t* data, size_t size)
{
    const std::unique_ptr<uint8_t[]> bytes = Copy(data, size);
    SharedWorld world = Sentinel();
    const SharedWorldResult result = DecodeSharedWorld(bytes.get(), size, Newest, world);

    // The summary's view: no more than the head and a longest name.
    const size_t headPart = size < H::Bytes + MaxWorldNameBytes ? size : H::Bytes + MaxWorldNameBytes;
    const std::unique_ptr<uint8_t[]> head = Copy(data, headPart);
    SharedWorld summary = Sentinel();
    const SharedWorldResult headResult = DecodeSharedWorldHead(head.get(), headPart, size, Newest, summary);
    if (headResult != SHARED_OK && (result != headResult || !IsSentinel(summary))) __builtin_trap();
    if (headResult == SHARED_OK && (!summary.Positions.empty() || !summary.Cells.empty() || !summary.Tail.empty()))
        __builtin_trap();

    if (result != SHARED_OK) {
        if (!IsSentinel(world)) __builtin_trap();
        return;
    }
    if (headResult != SHARED_OK || !SameHead(world, summary) || !Playable(world)) __builtin_trap();
    std::vector<uint8_t> again;
    EncodeSharedWorld(world, again);
    SharedWorld back;
    if (DecodeSharedWorld(again.data(), again.size(), Newest, back) != SHARED_OK || !SameWorld(back, world))
        __builtin_trap();
}

// The input with what follows its head and name deflated as the body, and
// the lengths and checksums made to match.
std::vector<uint8_t> Sealed(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out(data, data + H::Bytes);
    const size_t nameLength = out[H::NameLength] < size - H::Bytes ? out[H::NameLength] : size - H::Bytes;
    out.insert(out.end(), data + H::Bytes, data + H::Bytes + nameLength);
    const uint8_t* body = data + H::Bytes + nameLength;
    const size_t bodyLength = size - H::Bytes - nameLength;
    uLongf deflated = compressBound(bodyLength);
    std::vector<uint8_t> packed(deflated);
    if (compress2(packed.data(), &deflated, body, bodyLength, 1) != Z_OK) return {};
    Put32(&out[H::BodyLength], static_cast<uint32_t>(bodyLength));
    Put32(&out[H::DeflatedLength], static_cast<uint32_t>(deflated));
    Put32(&out[H::BodyChecksum], Checksum32(0, packed.data(), deflated));
    Put32(&out[H::HeadChecksum],
          Checksum32(Checksum32(0, out.data(), H::HeadChecksum), out.data() + H::Bytes, nameLength));
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<long>(deflated));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size);
    if (size >= H::Bytes) {
        const std::vector<uint8_t> sealed = Sealed(data, size);
        if (!sealed.empty()) Check(sealed.data(), sealed.size());
    }
    return 0;
}
