// Reading a journal: its records walked up to the last whole batch, from
// memory or from the file, and a torn end (a writer that died) told from
// damage in the middle (a whole batch past the bad record).
#include "save/journal.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "save/journalparts.h"

using namespace journalparts;

namespace {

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
