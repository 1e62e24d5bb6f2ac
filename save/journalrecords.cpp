// The journal's records: their checksum, a batch gathered and framed on the
// game's thread, the header and commit records, and one record read back and
// checked.
#include "save/journal.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/blocks.h"
#include "save/journalparts.h"
#include "save/worldfile.h"

using namespace journalparts;

namespace {

// Eight bytes written after the header's type byte, which ReadHeader must find byte for byte.
const uint8_t Magic[8] = {'Q', 'J', 'O', 'U', 'R', 'N', 'A', 'L'};
// Held in the low 16 bits of the header's version word; ReadHeader rejects any other value there.
constexpr uint32_t JournalVersion = 1;

// Batch payload: type, play ms, written, hot-bar cell, edit count.
constexpr size_t BatchFixedBytes = 1 + 4 + 8 + 1 + 4;
// Then the edits, then the tail's length and its number of changed spans.
constexpr size_t TailHeadBytes = 2 + 2;
constexpr size_t SpanHeadBytes = 2 + 2;
// Tail lengths, span offsets and span counts are all written with Put16, so every tail up to
// MaxTailBytes must fit in two bytes.
static_assert(MaxTailBytes < 65536, "tail offsets and lengths fit two bytes");
// Two changed bytes closer than this are sent as one span.
constexpr size_t SpanJoinGap = 8;

// The returned pointer stays valid only until the next Append, because Reserve may realloc and
// move Bytes. That is why callers keep offsets, such as EditCountAt and headAt, rather than
// pointers.
uint8_t* Append(JournalBatch& batch, size_t size)
{
    Reserve(batch, size);
    uint8_t* at = batch.Bytes + batch.Size;
    batch.Size += size;
    return at;
}

// Length and checksum in front of a record's type and payload.
void FrameRecord(uint8_t* record, size_t size)
{
    // The length covers the type byte and the payload, not the 8-byte head: a commit record of
    // JournalCommitBytes, 29, stores 21.
    const uint32_t length = static_cast<uint32_t>(size - JournalRecordHead);
    Put32(record, length);
    Put32(record + 4, Checksum32(0, record + JournalRecordHead, length));
}

} // namespace

namespace journalparts {

// Grows to at least 4096 bytes and then doubles. For example, Size 4000 plus 200 more with
// Capacity 4096 becomes 8192.
void Reserve(JournalBatch& batch, size_t more)
{
    if (batch.Size + more <= batch.Capacity) return;
    size_t capacity = batch.Capacity < 4096 ? 4096 : batch.Capacity;
    while (capacity < batch.Size + more) capacity *= 2;
    uint8_t* bytes = static_cast<uint8_t*>(realloc(batch.Bytes, capacity));
    if (bytes == nullptr) abort(); // a few kilobytes: nothing sensible is left to do
    batch.Bytes = bytes;
    batch.Capacity = capacity;
}

} // namespace journalparts

// zlib's crc32 takes a uInt length, so input is fed in steps of at most 1 GiB, each continuing
// from the last value. The result is the same as one pass over all the bytes.
uint32_t Checksum32(uint32_t crc, const uint8_t* bytes, size_t size)
{
    uLong value = crc;
    while (size > 0) {
        const uInt step = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        value = crc32(value, bytes, step);
        bytes += step;
        size -= step;
    }
    return static_cast<uint32_t>(value);
}

// --- Batches ------------------------------------------------------------------

void BeginJournalBatch(JournalBatch& batch, uint32_t playMs, int64_t written, uint8_t selectedCell)
{
    // Only Size and Edits are reset; Bytes and Capacity stay, so a buffer left from an earlier
    // batch is reused.
    batch.Size = 0;
    batch.Edits = 0;
    // The 8-byte head is left unfilled here; FinishJournalBatch writes it once the record's size
    // is known.
    uint8_t* p = Append(batch, JournalRecordHead + BatchFixedBytes);
    p += JournalRecordHead;
    p[0] = RECORD_BATCH;
    Put32(p + 1, playMs);
    Put64(p + 5, static_cast<uint64_t>(written));
    p[13] = selectedCell;
    // Kept as an offset because later Appends may move Bytes. AddJournalEdit rewrites the count
    // after each edit, so it is right whenever the batch is finished.
    batch.EditCountAt = JournalRecordHead + 14;
    Put32(p + 14, 0);
}

void AddJournalEdit(JournalBatch& batch, int x, int y, int z, _WORLD cell)
{
    uint8_t* p = Append(batch, JournalEditBytes);
    // Coordinates are cut to 16, 8 and 16 bits; ReadBatch rejects any cell outside WorldSizeX,
    // WorldSizeY and WorldSizeZ.
    Put16(p, static_cast<uint32_t>(x));
    p[2] = static_cast<uint8_t>(y);
    Put16(p + 3, static_cast<uint32_t>(z));
    p[5] = cell.BlockValue;
    p[6] = cell.BlockOptions;
    batch.Edits++;
    Put32(batch.Bytes + batch.EditCountAt, batch.Edits);
}

bool AddJournalTail(JournalBatch& batch, const uint8_t* now, size_t nowLength, uint8_t* last, size_t& lastLength)
{
    // The last tail as this length sees it: cut, or followed by zeros.
    if (lastLength < nowLength) memset(last + lastLength, 0, nowLength - lastLength);
    const bool lengthChanged = lastLength != nowLength;
    uint8_t* head = Append(batch, TailHeadBytes);
    size_t headAt = static_cast<size_t>(head - batch.Bytes);
    Put16(head, static_cast<uint32_t>(nowLength));
    uint32_t spans = 0;
    size_t i = 0;
    while (i < nowLength) {
        if (now[i] == last[i]) {
            i++;
            continue;
        }
        // A span runs to the last differing byte with no gap of SpanJoinGap.
        size_t end = i + 1, gap = 0;
        // The scan stops after SpanJoinGap equal bytes in a row. For example, with bytes 10, 12
        // and 25 differing, the span at 10 takes in 12, then stops after the equal bytes 13 to 20,
        // giving offset 10 and length 3; byte 25 starts a second span.
        for (size_t j = i + 1; j < nowLength && gap < SpanJoinGap; j++) {
            if (now[j] != last[j]) {
                end = j + 1;
                gap = 0;
            } else {
                gap++;
            }
        }
        uint8_t* p = Append(batch, SpanHeadBytes + (end - i));
        Put16(p, static_cast<uint32_t>(i));
        Put16(p + 2, static_cast<uint32_t>(end - i));
        memcpy(p + SpanHeadBytes, now + i, end - i);
        spans++;
        i = end;
    }
    Put16(batch.Bytes + headAt + 2, spans);
    // `last` needs room for nowLength bytes. After this it equals the tail that ReadBatch rebuilds
    // from the batch.
    memcpy(last, now, nowLength);
    lastLength = nowLength;
    // True also when only the length moved: a tail cut from 100 to 90 bytes with the same first 90
    // bytes still records its new length.
    return spans > 0 || lengthChanged;
}

// Must follow the last Add call, since the length and checksum cover exactly what has been
// appended so far.
void FinishJournalBatch(JournalBatch& batch) { FrameRecord(batch.Bytes, batch.Size); }

// Every field is reset, so the next BeginJournalBatch starts from a null buffer.
void FreeJournalBatch(JournalBatch& batch)
{
    free(batch.Bytes);
    batch = JournalBatch{};
}

void EncodeJournalHeader(const JournalBase& base, int64_t created, uint8_t* out)
{
    uint8_t* p = out + JournalRecordHead;
    p[0] = RECORD_HEADER;
    memcpy(p + 1, Magic, sizeof Magic);
    p[9] = base.Kind;
    Put64(p + 10, base.FileSize);
    Put32(p + 18, base.FileChecksum);
    Put32(p + 22, static_cast<uint32_t>(base.Seed));
    // The version word: the format's version in the low half, the
    // generator's less one in the high half (0 in journals written before
    // the generator's version was recorded, which were of version 1).
    Put32(p + 26, JournalVersion | (base.GeneratorVersion - 1) << 16);
    Put64(p + 30, static_cast<uint64_t>(created));
    // The payload offsets run to 38: type 1, magic 8, kind 1, size 8, checksum 4, seed 4, version
    // 4, created 8.
    static_assert(JournalHeaderBytes == JournalRecordHead + 38, "the header record's payload is 38 bytes");
    FrameRecord(out, JournalHeaderBytes);
}

void EncodeJournalCommit(const WorldFileStamp& stamp, uint64_t fileId, uint8_t* out)
{
    uint8_t* p = out + JournalRecordHead;
    p[0] = RECORD_COMMIT;
    Put64(p + 1, stamp.Size);
    Put32(p + 9, stamp.Checksum);
    Put64(p + 13, fileId);
    // The payload is 1 + 8 + 4 + 8 = 21 bytes, the exact length ReadCommit requires.
    FrameRecord(out, JournalCommitBytes);
}

// --- Reading one record -----------------------------------------------------------

namespace journalparts {

bool NextRecord(const uint8_t* data, size_t size, size_t pos, const uint8_t*& payload, size_t& length)
{
    if (size - pos < JournalRecordHead) return false;
    length = Get32(data + pos);
    // A record counts only if its length is nonzero, at most MaxJournalRecord and fits in the
    // bytes left after its head, and only if its CRC-32 then matches. A false return is how a torn
    // or damaged end shows.
    if (length == 0 || length > MaxJournalRecord || length > size - pos - JournalRecordHead) return false;
    payload = data + pos + JournalRecordHead;
    return Checksum32(0, payload, length) == Get32(data + pos + 4);
}

bool ReadBatch(const uint8_t* p, size_t length, uint8_t* tail, size_t& tailLength, bool apply, BatchView& view)
{
    if (length < BatchFixedBytes || p[0] != RECORD_BATCH) return false;
    view.PlayMs = Get32(p + 1);
    view.Written = static_cast<int64_t>(Get64(p + 5));
    view.SelectedCell = p[13];
    view.Edits = Get32(p + 14);
    // Only hot-bar cells 0 to 8 are accepted.
    if (view.SelectedCell > 8) return false;
    size_t pos = BatchFixedBytes;
    // The edit count is checked against the bytes left before the loop, so a damaged count cannot
    // send the reads past the payload. For example, 70 bytes left allow at most 10 edits.
    if (view.Edits > (length - pos) / JournalEditBytes) return false;
    for (uint32_t e = 0; e < view.Edits; e++, pos += JournalEditBytes) {
        const uint32_t x = Get16(p + pos), y = p[pos + 2], z = Get16(p + pos + 3);
        if (x >= WorldSizeX || y >= WorldSizeY || z >= WorldSizeZ || !IsAssignedValue(p[pos + 5])) return false;
        if (apply) {
            // With `apply`, each cell is written into World as it is read and passed to
            // NoteCellChanged.
            World[x][y][z] = _WORLD{p[pos + 5], p[pos + 6]};
            NoteCellChanged(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
        }
    }
    if (length - pos < TailHeadBytes) return false;
    const size_t newLength = Get16(p + pos), spans = Get16(p + pos + 2);
    pos += TailHeadBytes;
    if (newLength > MaxTailBytes) return false;
    // Checked on a copy: a batch that turns out bad changes nothing.
    static uint8_t next[MaxTailBytes];
    // The copy starts as the old tail cut to newLength, or zero-filled up to it, which is how
    // AddJournalTail compared against `last`.
    memcpy(next, tail, std::min(tailLength, newLength));
    if (tailLength < newLength) memset(next + tailLength, 0, newLength - tailLength);
    for (size_t s = 0; s < spans; s++) {
        if (length - pos < SpanHeadBytes) return false;
        const size_t offset = Get16(p + pos), count = Get16(p + pos + 2);
        pos += SpanHeadBytes;
        // A span must be nonempty and lie wholly inside both the new tail and the record. With
        // newLength 100, offset 95 and count 6 is refused, since 6 > 100 - 95.
        if (count == 0 || offset > newLength || count > newLength - offset || count > length - pos) return false;
        memcpy(next + offset, p + pos, count);
        pos += count;
    }
    // Every payload byte must be used, and TailValuesAssigned must accept the result, before
    // `tail` and `tailLength` change.
    if (pos != length || !TailValuesAssigned(next, newLength)) return false;
    memcpy(tail, next, newLength);
    tailLength = newLength;
    return true;
}

bool ReadCommit(const uint8_t* p, size_t length, WorldFileStamp& stamp, uint64_t& fileId)
{
    if (length != JournalCommitBytes - JournalRecordHead || p[0] != RECORD_COMMIT) return false;
    stamp.Size = Get64(p + 1);
    stamp.Checksum = Get32(p + 9);
    fileId = Get64(p + 13);
    return true;
}

bool ReadHeader(const uint8_t* p, size_t length, JournalScan& scan)
{
    // Only the low half of the version word must match; the high half is the generator's version.
    if (length != JournalHeaderBytes - JournalRecordHead || p[0] != RECORD_HEADER ||
        memcmp(p + 1, Magic, sizeof Magic) != 0 || (Get32(p + 26) & 0xFFFF) != JournalVersion)
        return false;
    scan.Base.Kind = p[9];
    scan.Base.FileSize = Get64(p + 10);
    scan.Base.FileChecksum = Get32(p + 18);
    scan.Base.Seed = static_cast<int32_t>(Get32(p + 22));
    scan.Created = static_cast<int64_t>(Get64(p + 30));
    // A word of 0x00010001 reads as generator 2.
    scan.GeneratorVersion = (Get32(p + 26) >> 16) + 1;
    // The fields are filled even for an unknown base kind; only the return value tells the caller
    // the header is good.
    return scan.Base.Kind == JOURNAL_BASE_FILE || scan.Base.Kind == JOURNAL_BASE_SEED;
}

} // namespace journalparts
