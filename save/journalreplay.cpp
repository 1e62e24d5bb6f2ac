// Replaying a journal: the batches a scan counted put into the world's grid,
// from memory or from the file, and the tail the last one leaves.
#include "save/journal.h"

#include <unistd.h>

#include <algorithm>

#include "save/journalparts.h"

using namespace journalparts;

namespace {

// Walks the records from just past the header, skipping commit records and feeding each batch to
// ReadBatch with true where the scan passes false; `tail` and `selectedCell` end up holding what
// the last batch left.
template <class Records>
bool ReplayRecords(Records& records, const JournalScan& scan, uint8_t* tail, size_t& tailLength,
                   uint8_t& selectedCell)
{
    tailLength = 0;
    // tailLength is already zeroed, so a refusal here also leaves the caller an empty tail.
    if (!scan.HeaderOk || scan.Batches == 0 || World == nullptr) return false;
    size_t pos = JournalHeaderBytes;
    const uint8_t* payload = nullptr;
    size_t length = 0;
    // Stopping at ValidBytes keeps a torn end, which the scan left out, from ever being read.
    while (pos < scan.ValidBytes && records.At(pos, payload, length)) {
        BatchView view{};
        WorldFileStamp commit{};
        uint64_t fileId = 0;
        if (ReadCommit(payload, length, commit, fileId)) {
            pos += JournalRecordHead + length;
            continue;
        }
        // One batch that cannot be read fails the whole replay; selectedCell then holds the value
        // from the last batch that did read.
        if (!ReadBatch(payload, length, tail, tailLength, true, view)) return false;
        selectedCell = view.SelectedCell;
        pos += JournalRecordHead + length;
    }
    // Success needs a non-empty tail: batches that left no tail bytes still return false.
    return tailLength > 0;
}

} // namespace

bool ReplayJournal(const uint8_t* data, const JournalScan& scan, uint8_t* tail, size_t& tailLength,
                   uint8_t& selectedCell)
{
    MemoryRecords records{data, scan.Size};
    return ReplayRecords(records, scan, tail, tailLength, selectedCell);
}

bool ReplayJournalFile(int slot, const JournalScan& scan, uint8_t* tail, size_t& tailLength, uint8_t& selectedCell)
{
    size_t size = 0;
    int error = 0;
    tailLength = 0;
    const int fd = OpenJournalToRead(slot, size, error);
    if (fd < 0) return false;
    // Records are bounded by the smaller of the file's present size and the scan's valid bytes, so
    // a file shorter than when it was scanned is read only up to its end.
    FileRecords records{fd, std::min(size, scan.ValidBytes), {}};
    const bool replayed = ReplayRecords(records, scan, tail, tailLength, selectedCell);
    close(fd);
    return replayed;
}

WorldFileLayout JournalTailLayout(const uint8_t* tail, size_t length)
{
    WorldFileLayout layout{};
    layout.Raw = false;
    layout.HasOptions = true;
    // The chest count is read only when the tail reaches past its offset; a shorter tail gives 0.
    layout.NumOfChests = length > TailChestCountOffset ? tail[TailChestCountOffset] : 0;
    layout.WorldBytes = 0;
    return layout;
}
