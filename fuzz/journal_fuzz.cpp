// The recovery journal's reader under libFuzzer: any bytes are scanned, the
// batches the scan counts are replayed into the grid, and the tail they
// leave goes into the game state, as the slot screen's Yes does. None of it
// may step outside the journal's bytes, the grid or the chest store.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/state.h"
#include "core/world.h"
#include "save/journal.h"
#include "save/worldformat.h"

namespace {

uint32_t Get32(const uint8_t* in)
{
    return in[0] | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) | (uint32_t{in[3]} << 24);
}

void Put32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool SameCount(const JournalScan& a, const JournalScan& b)
{
    return a.HeaderOk == b.HeaderOk && a.Batches == b.Batches && a.Edits == b.Edits && a.PlayMs == b.PlayMs &&
           a.LastWritten == b.LastWritten && a.ValidBytes == b.ValidBytes;
}

// Heap bytes of exactly `size`, so that the sanitizer sees a read past them.
std::unique_ptr<uint8_t[]> Copy(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
    if (size > 0) memcpy(bytes.get(), data, size);
    return bytes;
}

// What the game does with a journal, and what must hold of it.
void CheckJournal(const uint8_t* data, size_t size)
{
    const JournalScan scan = ScanJournal(data, size);
    if (scan.Size != size || scan.ValidBytes > size) __builtin_trap();
    if (!scan.HeaderOk && (scan.Batches != 0 || scan.ValidBytes != 0)) __builtin_trap();
    if (scan.HeaderOk && scan.Batches == 0 && scan.ValidBytes != JournalHeaderBytes) __builtin_trap();

    // The game goes on writing after ValidBytes, so it must be the end of a
    // record: the journal cut there reads the same. Replaying that cut also
    // shows the replay needs nothing past the whole batches.
    const size_t whole = scan.ValidBytes;
    const std::unique_ptr<uint8_t[]> kept = Copy(data, whole);
    const JournalScan again = ScanJournal(kept.get(), whole);
    if (!SameCount(scan, again) || again.Size != whole) __builtin_trap();

    // Replayed twice over different stale bytes: the tail must come from
    // the batches alone (the first batch holds a whole one).
    static uint8_t tail[MaxTailBytes], other[MaxTailBytes];
    memset(tail, 0xA5, sizeof tail);
    memset(other, 0x5A, sizeof other);
    size_t tailLength = 12345, otherLength = 0;
    uint8_t selected = 0xFF, otherSelected = 0;
    const bool replayed = ReplayJournal(kept.get(), again, tail, tailLength, selected);
    // Every batch the scan counted replays; with none, nothing does.
    if (replayed != (scan.Batches > 0)) __builtin_trap();
    if (!replayed) return;
    if (tailLength > MaxTailBytes || !TailValuesAssigned(tail, tailLength) || selected > 8) __builtin_trap();
    if (!ReplayJournal(kept.get(), again, other, otherLength, otherSelected) || otherLength != tailLength ||
        otherSelected != selected || memcmp(tail, other, tailLength) != 0)
        __builtin_trap();

    ApplyTail(tail, JournalTailLayout(tail, tailLength));
    if (NumOfChests != tail[TailChestCountOffset] || TailBytes(NumOfChests) != tailLength) __builtin_trap();
}

// The same bytes with every record's checksum made right: without this
// almost every mutation is stopped by the checksum, and the batch reader
// behind it would hardly be reached.
std::unique_ptr<uint8_t[]> WithChecksumsMadeRight(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> bytes = Copy(data, size);
    for (size_t pos = 0; size - pos >= JournalRecordHead;) {
        const size_t length = Get32(bytes.get() + pos);
        if (length > size - pos - JournalRecordHead) break;
        const uint8_t* payload = bytes.get() + pos + JournalRecordHead;
        Put32(bytes.get() + pos + 4, Checksum32(0, payload, length));
        pos += JournalRecordHead + length;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool gridReady = AllocWorld();
    if (!gridReady) return 0;
    CheckJournal(data, size);
    CheckJournal(WithChecksumsMadeRight(data, size).get(), size);
    return 0;
}
