// What the recovery journal's own files share, and no caller sees: the
// record types, the byte order of their fields, reading one record, the two
// places records are read from, and the slot's journal opened.
// journalrecords.cpp builds and reads single records, journalscan.cpp walks
// a journal and tells a torn end from damage, journalreplay.cpp puts its
// batches into the world, journalwriter.cpp appends them from a thread of
// its own, journalfiles.cpp keeps the slot's journal files.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "save/journal.h"
#include "save/worldfile.h"

namespace journalparts {

enum : uint8_t {
    RECORD_HEADER = 1,
    RECORD_BATCH = 2,
    RECORD_COMMIT = 3,
};

inline void Put16(uint8_t* out, uint32_t v)
{
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Put64(uint8_t* out, uint64_t v)
{
    for (int i = 0; i < 8; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t Get16(const uint8_t* in) { return in[0] | (static_cast<uint32_t>(in[1]) << 8); }
inline uint32_t Get32(const uint8_t* in)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return v;
}
inline uint64_t Get64(const uint8_t* in)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; i++) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return v;
}

// Room for `more` bytes at the batch's end.
void Reserve(JournalBatch& batch, size_t more);

// One record's type and payload, when a whole one starts at `pos`.
bool NextRecord(const uint8_t* data, size_t size, size_t pos, const uint8_t*& payload, size_t& length);

// A batch's parts, found and checked against `tail` (its state before the
// batch, `tailLength` long); with `apply` the cells go into the grid and the
// tail takes the batch's changes.
struct BatchView {
    uint32_t PlayMs;
    int64_t Written;
    uint8_t SelectedCell;
    uint32_t Edits;
};
bool ReadBatch(const uint8_t* p, size_t length, uint8_t* tail, size_t& tailLength, bool apply, BatchView& view);

// A commit record's stamp and file, when the record is one.
bool ReadCommit(const uint8_t* p, size_t length, WorldFileStamp& stamp, uint64_t& fileId);
bool ReadHeader(const uint8_t* p, size_t length, JournalScan& scan);

// pread until `size` bytes are in; false at a failure or the file's end.
bool ReadAllAt(int fd, uint8_t* bytes, size_t size, off_t at);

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

// The slot's journal opened with `flags`; -1 with `error` set when not.
int OpenJournalFile(int slot, int flags, int& error);
// The slot's journal open for reading, a regular file within the bound;
// -1 with `error` (EFBIG and `size` its size when too large) when not.
int OpenJournalToRead(int slot, size_t& size, int& error);

} // namespace journalparts
