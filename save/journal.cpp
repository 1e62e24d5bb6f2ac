#include "save/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "core/blocks.h"
#include "core/random.h"
#include "save/replacefile.h"
#include "save/worldfile.h"

namespace {

enum : uint8_t {
    RECORD_HEADER = 1,
    RECORD_BATCH = 2,
    RECORD_COMMIT = 3,
};

const uint8_t Magic[8] = {'Q', 'J', 'O', 'U', 'R', 'N', 'A', 'L'};
constexpr uint32_t JournalVersion = 1;
// The header's version word: the format's version in the low half, the
// generator's version less one in the high half (0 in journals written
// before the generator's version was recorded, which were of version 1).
constexpr uint32_t VersionWord = JournalVersion | (WorldGeneratorVersion - 1) << 16;

// Batch payload: type, play ms, written, hot-bar cell, edit count.
constexpr size_t BatchFixedBytes = 1 + 4 + 8 + 1 + 4;
// Then the edits, then the tail's length and its number of changed spans.
constexpr size_t TailHeadBytes = 2 + 2;
constexpr size_t SpanHeadBytes = 2 + 2;
static_assert(MaxTailBytes < 65536, "tail offsets and lengths fit two bytes");
// Two changed bytes closer than this are sent as one span.
constexpr size_t SpanJoinGap = 8;

void Put16(uint8_t* out, uint32_t v)
{
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* out, uint64_t v)
{
    for (int i = 0; i < 8; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get16(const uint8_t* in) { return in[0] | (static_cast<uint32_t>(in[1]) << 8); }
uint32_t Get32(const uint8_t* in)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return v;
}
uint64_t Get64(const uint8_t* in)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; i++) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return v;
}

// Room for `more` bytes at the batch's end.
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
    const uint32_t length = static_cast<uint32_t>(size - JournalRecordHead);
    Put32(record, length);
    Put32(record + 4, Checksum32(0, record + JournalRecordHead, length));
}

} // namespace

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
    batch.Size = 0;
    batch.Edits = 0;
    uint8_t* p = Append(batch, JournalRecordHead + BatchFixedBytes);
    p += JournalRecordHead;
    p[0] = RECORD_BATCH;
    Put32(p + 1, playMs);
    Put64(p + 5, static_cast<uint64_t>(written));
    p[13] = selectedCell;
    batch.EditCountAt = JournalRecordHead + 14;
    Put32(p + 14, 0);
}

void AddJournalEdit(JournalBatch& batch, int x, int y, int z, _WORLD cell)
{
    uint8_t* p = Append(batch, JournalEditBytes);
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
    memcpy(last, now, nowLength);
    lastLength = nowLength;
    return spans > 0 || lengthChanged;
}

void FinishJournalBatch(JournalBatch& batch) { FrameRecord(batch.Bytes, batch.Size); }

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
    Put32(p + 26, VersionWord);
    Put64(p + 30, static_cast<uint64_t>(created));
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
    FrameRecord(out, JournalCommitBytes);
}

// --- Reading ------------------------------------------------------------------

namespace {

// One record's type and payload, when a whole one starts at `pos`.
bool NextRecord(const uint8_t* data, size_t size, size_t pos, const uint8_t*& payload, size_t& length)
{
    if (size - pos < JournalRecordHead) return false;
    length = Get32(data + pos);
    if (length == 0 || length > MaxJournalRecord || length > size - pos - JournalRecordHead) return false;
    payload = data + pos + JournalRecordHead;
    return Checksum32(0, payload, length) == Get32(data + pos + 4);
}

// A batch's parts, found and checked against `tail` (its state before the
// batch, `tailLength` long); with `apply` the cells go into the grid and the
// tail takes the batch's changes.
struct BatchView {
    uint32_t PlayMs;
    int64_t Written;
    uint8_t SelectedCell;
    uint32_t Edits;
};

bool ReadBatch(const uint8_t* p, size_t length, uint8_t* tail, size_t& tailLength, bool apply, BatchView& view)
{
    if (length < BatchFixedBytes || p[0] != RECORD_BATCH) return false;
    view.PlayMs = Get32(p + 1);
    view.Written = static_cast<int64_t>(Get64(p + 5));
    view.SelectedCell = p[13];
    view.Edits = Get32(p + 14);
    if (view.SelectedCell > 8) return false;
    size_t pos = BatchFixedBytes;
    if (view.Edits > (length - pos) / JournalEditBytes) return false;
    for (uint32_t e = 0; e < view.Edits; e++, pos += JournalEditBytes) {
        const uint32_t x = Get16(p + pos), y = p[pos + 2], z = Get16(p + pos + 3);
        if (x >= WorldSizeX || y >= WorldSizeY || z >= WorldSizeZ || !IsAssignedValue(p[pos + 5])) return false;
        if (apply) World[x][y][z] = _WORLD{p[pos + 5], p[pos + 6]};
    }
    if (length - pos < TailHeadBytes) return false;
    const size_t newLength = Get16(p + pos), spans = Get16(p + pos + 2);
    pos += TailHeadBytes;
    if (newLength > MaxTailBytes) return false;
    // Checked on a copy: a batch that turns out bad changes nothing.
    static uint8_t next[MaxTailBytes];
    memcpy(next, tail, std::min(tailLength, newLength));
    if (tailLength < newLength) memset(next + tailLength, 0, newLength - tailLength);
    for (size_t s = 0; s < spans; s++) {
        if (length - pos < SpanHeadBytes) return false;
        const size_t offset = Get16(p + pos), count = Get16(p + pos + 2);
        pos += SpanHeadBytes;
        if (count == 0 || offset > newLength || count > newLength - offset || count > length - pos) return false;
        memcpy(next + offset, p + pos, count);
        pos += count;
    }
    if (pos != length || !TailValuesAssigned(next, newLength)) return false;
    memcpy(tail, next, newLength);
    tailLength = newLength;
    return true;
}

// Whether a whole batch record (its length fits, its checksum holds) starts
// anywhere after `pos`, where the reading stopped. Only offsets whose type
// byte is a batch's are checksummed.
// Bytes checksummed in looking for one, at most: bytes made to look like
// record after record cost no more than this, and count as damage (the
// safe side: the journal as it was is kept).
constexpr size_t SearchBudget = size_t{256} << 20;

// Whether the record at `at` is a whole batch, the checksummed bytes
// counted against `budget`; a spent budget counts as one found.
bool BatchAtWithin(const uint8_t* data, size_t size, size_t at, size_t& budget)
{
    if (data[at + JournalRecordHead] != RECORD_BATCH) return false;
    const size_t length = Get32(data + at);
    if (length == 0 || length > MaxJournalRecord || length > size - at - JournalRecordHead) return false;
    if (length > budget) return true;
    budget -= length;
    const uint8_t* payload = nullptr;
    size_t checked = 0;
    return NextRecord(data, size, at, payload, checked);
}

bool WholeBatchAfter(const uint8_t* data, size_t size, size_t pos)
{
    size_t budget = SearchBudget;
    for (size_t at = pos + 1; at + JournalRecordHead < size; at++)
        if (BatchAtWithin(data, size, at, budget)) return true;
    return false;
}

// A commit record's stamp and file, when the record is one.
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
    if (length != JournalHeaderBytes - JournalRecordHead || p[0] != RECORD_HEADER ||
        memcmp(p + 1, Magic, sizeof Magic) != 0 || (Get32(p + 26) & 0xFFFF) != JournalVersion)
        return false;
    scan.Base.Kind = p[9];
    scan.Base.FileSize = Get64(p + 10);
    scan.Base.FileChecksum = Get32(p + 18);
    scan.Base.Seed = static_cast<int32_t>(Get32(p + 22));
    scan.Created = static_cast<int64_t>(Get64(p + 30));
    scan.GeneratorVersion = (Get32(p + 26) >> 16) + 1;
    return scan.Base.Kind == JOURNAL_BASE_FILE || scan.Base.Kind == JOURNAL_BASE_SEED;
}

} // namespace

namespace {

// A journal's records wherever they are: `At(pos)` gives the whole record
// starting at `pos`, checked, or false.
struct MemoryRecords {
    const uint8_t* Data;
    size_t Size;
    bool At(size_t pos, const uint8_t*& payload, size_t& length) const
    {
        return NextRecord(Data, Size, pos, payload, length);
    }
};

bool ReadAllAt(int fd, uint8_t* bytes, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Records read from the file one at a time: memory holds one record,
// however long the journal.
struct FileRecords {
    int Fd;
    size_t Size;
    std::vector<uint8_t> Record;
    bool At(size_t pos, const uint8_t*& payload, size_t& length)
    {
        uint8_t head[JournalRecordHead];
        if (pos > Size || Size - pos < JournalRecordHead || !ReadAllAt(Fd, head, sizeof head, static_cast<off_t>(pos)))
            return false;
        length = Get32(head);
        if (length == 0 || length > MaxJournalRecord || length > Size - pos - JournalRecordHead) return false;
        Record.resize(length);
        if (!ReadAllAt(Fd, Record.data(), length, static_cast<off_t>(pos + JournalRecordHead))) return false;
        payload = Record.data();
        return Checksum32(0, payload, length) == Get32(head + 4);
    }
};

template <class Records>
JournalScan ScanRecords(Records& records, size_t size)
{
    JournalScan scan{};
    scan.Size = size;
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (!records.At(0, payload, length) || !ReadHeader(payload, length, scan)) return scan;
    scan.HeaderOk = true;
    scan.ValidBytes = JournalHeaderBytes;
    scan.LastWritten = scan.Created;
    static uint8_t tail[MaxTailBytes];
    size_t tailLength = 0;
    size_t pos = scan.ValidBytes;
    while (records.At(pos, payload, length)) {
        BatchView view{};
        WorldFileStamp commit{};
        uint64_t fileId = 0;
        if (ReadCommit(payload, length, commit, fileId)) {
            // A Save's commit; a Save whose rename then failed has play after it.
            scan.Committed = true;
            scan.CommitStamp = commit;
            scan.CommitFileId = fileId;
            pos += JournalRecordHead + length;
            scan.ValidBytes = pos;
            continue;
        }
        if (!ReadBatch(payload, length, tail, tailLength, false, view)) break;
        scan.Committed = false;
        scan.Batches++;
        scan.Edits += view.Edits;
        scan.PlayMs = view.PlayMs;
        scan.LastWritten = view.Written;
        pos += JournalRecordHead + length;
        scan.ValidBytes = pos;
    }
    return scan;
}

template <class Records>
bool ReplayRecords(Records& records, const JournalScan& scan, uint8_t* tail, size_t& tailLength,
                   uint8_t& selectedCell)
{
    tailLength = 0;
    if (!scan.HeaderOk || scan.Batches == 0 || World == nullptr) return false;
    size_t pos = JournalHeaderBytes;
    const uint8_t* payload = nullptr;
    size_t length = 0;
    while (pos < scan.ValidBytes && records.At(pos, payload, length)) {
        BatchView view{};
        WorldFileStamp commit{};
        uint64_t fileId = 0;
        if (ReadCommit(payload, length, commit, fileId)) {
            pos += JournalRecordHead + length;
            continue;
        }
        if (!ReadBatch(payload, length, tail, tailLength, true, view)) return false;
        selectedCell = view.SelectedCell;
        pos += JournalRecordHead + length;
    }
    return tailLength > 0;
}

// WholeBatchAfter over a file, a window at a time, within the same budget. Windows overlap by more
// than any batch the game writes (a full list of cells is under 0.5 MB),
// so a whole one is never missed at a window's edge.
bool WholeBatchAfterInFile(int fd, size_t size, size_t pos)
{
    constexpr size_t Window = size_t{4} << 20, Overlap = size_t{1} << 20;
    std::vector<uint8_t> window;
    size_t budget = SearchBudget;
    for (size_t start = pos + 1; start < size; start += Window - Overlap) {
        const size_t n = std::min(Window, size - start);
        window.resize(n);
        if (!ReadAllAt(fd, window.data(), n, static_cast<off_t>(start))) return false;
        // Offsets in the overlap are looked at with the next window.
        const bool last = start + n >= size;
        const size_t until = last ? n : Window - Overlap;
        for (size_t at = 0; at < until && at + JournalRecordHead < n; at++)
            if (BatchAtWithin(window.data(), n, at, budget)) return true;
        if (last) break;
    }
    return false;
}

} // namespace

JournalScan ScanJournal(const uint8_t* data, size_t size)
{
    if (data == nullptr) {
        JournalScan scan{};
        scan.Size = size;
        return scan;
    }
    MemoryRecords records{data, size};
    JournalScan scan = ScanRecords(records, size);
    if (scan.HeaderOk) scan.DamagedMiddle = WholeBatchAfter(data, size, scan.ValidBytes);
    return scan;
}

bool ReplayJournal(const uint8_t* data, const JournalScan& scan, uint8_t* tail, size_t& tailLength,
                   uint8_t& selectedCell)
{
    MemoryRecords records{data, scan.Size};
    return ReplayRecords(records, scan, tail, tailLength, selectedCell);
}

WorldFileLayout JournalTailLayout(const uint8_t* tail, size_t length)
{
    WorldFileLayout layout{};
    layout.Raw = false;
    layout.HasOptions = true;
    layout.NumOfChests = length > TailChestCountOffset ? tail[TailChestCountOffset] : 0;
    layout.WorldBytes = 0;
    return layout;
}

// --- Files ----------------------------------------------------------------------

GamePath JournalPath(int slot) { return SlotFilePath("Mondo%d.journal", slot); }
GamePath JournalBackupPath(int slot) { return SlotFilePath("Mondo%d.journal.bak", slot); }

JournalPresence JournalPresenceOf(int slot)
{
    const GamePath path = JournalPath(slot);
    if (!path.ok) return JOURNAL_NONE;
    struct stat info;
    if (lstat(path.text, &info) != 0) return JOURNAL_NONE;
    if (!S_ISREG(info.st_mode)) return JOURNAL_UNREADABLE;
    if (static_cast<size_t>(info.st_size) <= JournalHeaderBytes) {
        // A journal without play says nothing; anything shorter is not one.
        return info.st_size == 0 || static_cast<size_t>(info.st_size) == JournalHeaderBytes ? JOURNAL_NONE
                                                                                             : JOURNAL_UNREADABLE;
    }
    const int fd = open(path.text, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return JOURNAL_UNREADABLE;
    uint8_t head[JournalHeaderBytes], last[JournalCommitBytes];
    const ssize_t got = read(fd, head, sizeof head);
    const bool lastRead = static_cast<size_t>(info.st_size) >= JournalHeaderBytes + JournalCommitBytes &&
                          pread(fd, last, sizeof last, info.st_size - static_cast<off_t>(sizeof last)) ==
                              static_cast<ssize_t>(sizeof last);
    close(fd);
    JournalScan scan{};
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (got != static_cast<ssize_t>(sizeof head) || !NextRecord(head, sizeof head, 0, payload, length) ||
        !ReadHeader(payload, length, scan))
        return JOURNAL_UNREADABLE;
    WorldFileStamp commit{};
    uint64_t fileId = 0;
    struct stat world;
    const GamePath worldPath = WorldFilePath(slot);
    if (lastRead && NextRecord(last, sizeof last, 0, payload, length) &&
        ReadCommit(payload, length, commit, fileId) && worldPath.ok && stat(worldPath.text, &world) == 0 &&
        static_cast<uint64_t>(world.st_ino) == fileId && static_cast<uint64_t>(world.st_size) == commit.Size)
        return JOURNAL_SAVED;
    return scan.Base.Kind == JOURNAL_BASE_SEED ? JOURNAL_SEED_PLAY : JOURNAL_FILE_PLAY;
}

// The slot's journal opened with `flags`; -1 with `error` set when not.
static int OpenJournalFile(int slot, int flags, int& error)
{
    error = 0;
    const GamePath path = JournalPath(slot);
    if (!path.ok) {
        error = ENAMETOOLONG;
        return -1;
    }
    const int fd = open(path.text, flags | O_CLOEXEC);
    if (fd < 0) error = errno;
    return fd;
}

namespace {

// The slot's journal open for reading, a regular file within the bound;
// -1 with `error` (EFBIG and `size` its size when too large) when not.
int OpenJournalToRead(int slot, size_t& size, int& error)
{
    size = 0;
    const int fd = OpenJournalFile(slot, O_RDONLY | O_NONBLOCK, error);
    struct stat info;
    if (fd < 0) return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = EINVAL;
        close(fd);
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    if (static_cast<uint64_t>(info.st_size) > MaxJournalBytes) {
        error = EFBIG;
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

uint8_t* ReadJournalFile(int slot, size_t& size, int& error)
{
    const int fd = OpenJournalToRead(slot, size, error);
    if (fd < 0) return nullptr;
    const size_t want = size;
    uint8_t* bytes = static_cast<uint8_t*>(malloc(want > 0 ? want : 1));
    if (bytes == nullptr) {
        close(fd);
        error = ENOMEM;
        return nullptr;
    }
    size_t have = 0;
    while (have < want) {
        const ssize_t done = read(fd, bytes + have, want - have);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            error = errno;
            close(fd);
            free(bytes);
            return nullptr;
        }
        if (done == 0) break; // shorter than it was: what is there is read
        have += static_cast<size_t>(done);
    }
    close(fd);
    size = have;
    return bytes;
}


bool ScanJournalFile(int slot, JournalScan& scan, int& error)
{
    size_t size = 0;
    scan = JournalScan{};
    const int fd = OpenJournalToRead(slot, size, error);
    scan.Size = size;
    if (fd < 0) return false;
    FileRecords records{fd, size, {}};
    scan = ScanRecords(records, size);
    if (scan.HeaderOk) scan.DamagedMiddle = WholeBatchAfterInFile(fd, size, scan.ValidBytes);
    close(fd);
    return true;
}

bool ReplayJournalFile(int slot, const JournalScan& scan, uint8_t* tail, size_t& tailLength, uint8_t& selectedCell)
{
    size_t size = 0;
    int error = 0;
    tailLength = 0;
    const int fd = OpenJournalToRead(slot, size, error);
    if (fd < 0) return false;
    FileRecords records{fd, std::min(size, scan.ValidBytes), {}};
    const bool replayed = ReplayRecords(records, scan, tail, tailLength, selectedCell);
    close(fd);
    return replayed;
}

bool KeepJournalCopyOfFile(int slot, int& error)
{
    size_t size = 0;
    const int fd = OpenJournalToRead(slot, size, error);
    const GamePath to = JournalBackupPath(slot);
    if (fd < 0 || !to.ok) {
        if (fd >= 0) close(fd);
        if (!to.ok) error = ENAMETOOLONG;
        return false;
    }
    ReplacementFile file{};
    bool kept = BeginReplacement(file, to.text);
    std::vector<uint8_t> piece(size_t{1} << 20);
    for (size_t at = 0; kept && at < size;) {
        const size_t n = std::min(piece.size(), size - at);
        if (!ReadAllAt(fd, piece.data(), n, static_cast<off_t>(at))) {
            file.Error = errno != 0 ? errno : EIO;
            kept = false;
            break;
        }
        kept = WriteReplacement(file, piece.data(), n);
        at += n;
    }
    close(fd);
    kept = kept && FinishReplacement(file) && CommitReplacement(file);
    error = file.Error;
    if (!kept) {
        AbandonReplacement(file);
        if (error == 0) error = EIO;
        return false;
    }
    SyncFolderOf(to.text, error);
    error = 0;
    return true;
}

bool KeepJournalAside(int slot)
{
    const GamePath from = JournalPath(slot), to = JournalBackupPath(slot);
    if (!from.ok || !to.ok || rename(from.text, to.text) != 0) return false;
    int error = 0;
    SyncFolderOf(from.text, error);
    return true;
}

void RemoveJournal(int slot)
{
    const GamePath path = JournalPath(slot);
    if (!path.ok || unlink(path.text) != 0) return;
    int error = 0;
    SyncFolderOf(path.text, error);
}

// --- The writer -------------------------------------------------------------------
//
// The game's thread hands over whole records; the writer thread appends
// them and flushes the file after each handful. Nothing of the game is
// touched from the writer.

namespace {

// The writer keeps every record it was handed until the disk has confirmed
// it (fdatasync). A write or flush that fails (a full disk, an I/O error)
// cuts the file back to the last confirmed record and the same records are
// written again, at the same place, on the next try: the journal never
// holds a torn record with whole ones after it, nor whole ones after a gap.
struct Writer {
    std::mutex Lock;
    std::condition_variable Wake;   // records to write, a retry wanted, or time to stop
    std::condition_variable Idle;   // a try has ended with nothing new handed over
    std::vector<std::vector<uint8_t>> Queue;
    // The writer's own, outside the lock: records written since the last
    // confirmed one, in order, and the offset where the first of them goes.
    std::vector<std::vector<uint8_t>> Unconfirmed;
    off_t Confirmed = 0;
    std::thread Thread;
    int Fd = -1;
    bool Busy = false;
    bool RetryNow = false;
    bool Stop = false;
    int Error = 0; // of the last try; 0 once a try succeeds again
    // A program that ends through exit() with the journal open (Xlib does
    // when the display goes away) writes what was handed over and stops the
    // thread; a thread left running would abort the program instead.
    ~Writer()
    {
        if (!Thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(Lock);
            Stop = true;
        }
        Wake.notify_one();
        Thread.join();
        close(Fd);
    }
};

// While the disk refuses, a try every few seconds even with nothing new.
constexpr auto RetryEvery = std::chrono::seconds(2);

Writer& TheWriter()
{
    static Writer writer;
    return writer;
}

bool WriteAllAt(int fd, const uint8_t* bytes, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t done = pwrite(fd, bytes, size, at);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = ENOSPC;
            return false;
        }
        bytes += done;
        at += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Writes every unconfirmed record from the confirmed end and flushes; on a
// failure the file is cut back to the confirmed end (what a reader reaches
// stays whole) and the records stay for the next try. Returns the errno.
int TryWrite(Writer& w)
{
    off_t at = w.Confirmed;
    int error = 0;
    for (const std::vector<uint8_t>& record : w.Unconfirmed) {
        if (!WriteAllAt(w.Fd, record.data(), record.size(), at)) {
            error = errno != 0 ? errno : EIO;
            break;
        }
        at += static_cast<off_t>(record.size());
    }
    // After a failed flush the kernel may count the pages as written; the
    // next try writes them again, so the next flush covers them.
    if (error == 0 && fdatasync(w.Fd) != 0) error = errno != 0 ? errno : EIO;
    if (error != 0) {
        if (ftruncate(w.Fd, w.Confirmed) != 0) {
            // Left as it is: the next try writes the same bytes over it.
        }
        return error;
    }
    w.Confirmed = at;
    w.Unconfirmed.clear();
    return 0;
}

void WriterLoop()
{
    Writer& w = TheWriter();
    std::unique_lock<std::mutex> lock(w.Lock);
    for (;;) {
        const auto woken = [&] { return w.Stop || w.RetryNow || !w.Queue.empty(); };
        if (w.Error != 0)
            w.Wake.wait_for(lock, RetryEvery, woken);
        else
            w.Wake.wait(lock, woken);
        if (w.Queue.empty() && w.Unconfirmed.empty() && w.Stop) break;
        if (w.Queue.empty() && w.Unconfirmed.empty() && !w.RetryNow) continue;
        for (std::vector<uint8_t>& record : w.Queue) w.Unconfirmed.push_back(std::move(record));
        w.Queue.clear();
        w.Busy = true;
        w.RetryNow = false;
        const bool last = w.Stop;
        lock.unlock();
        const int error = w.Unconfirmed.empty() ? 0 : TryWrite(w);
        lock.lock();
        w.Error = error;
        w.Busy = false;
        w.Idle.notify_all();
        // Stopping: one last try, whatever it gave.
        if (last && w.Queue.empty()) break;
    }
    w.Unconfirmed.clear();
    w.Idle.notify_all();
}

bool OpenWriter(int fd, size_t validBytes)
{
    Writer& w = TheWriter();
    CloseJournal();
    w.Fd = fd;
    w.Confirmed = static_cast<off_t>(validBytes);
    w.Unconfirmed.clear();
    w.Stop = false;
    w.Busy = false;
    w.RetryNow = false;
    w.Error = 0;
    w.Thread = std::thread(WriterLoop);
    return true;
}

} // namespace

bool StartJournal(int slot, const JournalBase& base, int64_t created, int& error)
{
    CloseJournal();
    error = 0;
    const GamePath path = JournalPath(slot);
    if (!path.ok) {
        error = ENAMETOOLONG;
        return false;
    }
    // The header is written whole under a temporary name, so that the old
    // journal stays until the new one can take its place.
    ReplacementFile file{};
    uint8_t header[JournalHeaderBytes];
    EncodeJournalHeader(base, created, header);
    if (!BeginReplacement(file, path.text) || !WriteReplacement(file, header, sizeof header) ||
        !FinishReplacement(file) || !CommitReplacement(file)) {
        error = file.Error != 0 ? file.Error : EIO;
        AbandonReplacement(file);
        return false;
    }
    SyncFolderOf(path.text, error);
    error = 0;
    return ContinueJournal(slot, JournalHeaderBytes, error);
}

bool ContinueJournal(int slot, size_t validBytes, int& error)
{
    CloseJournal();
    const int fd = OpenJournalFile(slot, O_WRONLY | O_NOFOLLOW, error);
    if (fd < 0) return false;
    // A torn end is cut, so new batches follow the last whole one.
    if (ftruncate(fd, static_cast<off_t>(validBytes)) != 0 || lseek(fd, 0, SEEK_END) < 0 || fdatasync(fd) != 0) {
        error = errno;
        close(fd);
        return false;
    }
    return OpenWriter(fd, validBytes);
}

bool JournalOpen() { return TheWriter().Fd >= 0; }

bool CommitJournal(const WorldFileStamp& stamp, uint64_t fileId, int& error)
{
    error = 0;
    if (!JournalOpen()) return false;
    JournalBatch record{};
    Reserve(record, JournalCommitBytes);
    record.Size = JournalCommitBytes;
    EncodeJournalCommit(stamp, fileId, record.Bytes);
    QueueJournalRecord(record);
    FreeJournalBatch(record);
    return WaitJournalDurable(error);
}

void QueueJournalRecord(JournalBatch& batch)
{
    Writer& w = TheWriter();
    if (w.Fd < 0 || batch.Size == 0) return;
    std::vector<uint8_t> record(batch.Bytes, batch.Bytes + batch.Size);
    {
        std::lock_guard<std::mutex> lock(w.Lock);
        w.Queue.push_back(std::move(record));
    }
    w.Wake.notify_one();
}

bool WaitJournalDurable(int& error)
{
    Writer& w = TheWriter();
    std::unique_lock<std::mutex> lock(w.Lock);
    if (w.Fd >= 0 && w.Thread.joinable()) {
        // Records held back by a failure are tried again now, not at the
        // writer's next retry.
        if (w.Error != 0) w.RetryNow = true;
        w.Wake.notify_one();
        w.Idle.wait(lock, [&] { return w.Queue.empty() && !w.Busy && !w.RetryNow; });
    }
    error = w.Error;
    return w.Error == 0;
}

bool WaitJournalTried(int& error)
{
    Writer& w = TheWriter();
    std::unique_lock<std::mutex> lock(w.Lock);
    if (w.Fd >= 0 && w.Thread.joinable()) w.Idle.wait(lock, [&] { return w.Queue.empty() && !w.Busy; });
    error = w.Error;
    return w.Error == 0;
}

int JournalWriteError()
{
    Writer& w = TheWriter();
    std::lock_guard<std::mutex> lock(w.Lock);
    return w.Error;
}

void CloseJournal()
{
    Writer& w = TheWriter();
    if (!w.Thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(w.Lock);
        w.Stop = true;
    }
    w.Wake.notify_one();
    w.Thread.join();
    close(w.Fd);
    w.Fd = -1;
}
