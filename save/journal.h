// The recovery journal of a world slot, "MondoN.journal" beside the world
// file: what the player has done since the world was loaded or last saved,
// so that a closed window, a kill or a power cut costs seconds, not play.
// The world file itself is only ever written by a Save.
//
// The journal is a header naming its base (the world file as loaded or
// saved, by size and checksum, or for a world never saved the seed that
// makes it) and then batches, one per flush: the cells changed since the
// last batch with their new values, and the bytes of the world file's tail
// that changed. A Save, before its world file takes the slot's name, ends
// the journal with a commit naming that file: after a crash between the
// two, the slot's file is seen to hold all the journal's play. A batch is
// applied whole or not at all, so blocks and
// inventory never disagree. Each record carries its length and a checksum;
// reading stops at the first record that is not whole (the writer died
// there, or the disk refused it and it is being written again). Writing and the disk's flush happen on a thread of the journal's
// own, which owns only the file and the copies of records it is handed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "save/paths.h"
#include "save/worldfile.h"
#include "save/worldformat.h"

enum JournalBaseKind : uint8_t {
    JOURNAL_BASE_FILE = 1, // the slot's world file of this size and checksum
    JOURNAL_BASE_SEED = 2, // a world never saved, made from this seed
};

struct JournalBase {
    uint8_t Kind;
    uint64_t FileSize;     // the world file's size (a file base)
    uint32_t FileChecksum; // CRC-32 of all its bytes (a file base)
    int32_t Seed;          // the world's seed
    uint32_t GeneratorVersion = 1; // the world generator's that made the world (worldgen/)
};

// One cell as a batch records it: where, and what it holds now. Replaying a
// cell twice is harmless.
struct JournalEdit {
    uint16_t x;
    uint8_t y;
    uint16_t z;
    _WORLD cell;
};

// Records: 4 bytes of length (type and payload), 4 of CRC-32 over them, a
// type byte, the payload.
constexpr size_t JournalRecordHead = 8;
// type, magic, base kind, file size, checksum, seed, version, created
constexpr size_t JournalHeaderBytes = JournalRecordHead + 1 + 8 + 1 + 8 + 4 + 4 + 4 + 8;
constexpr size_t JournalEditBytes = 7;
// type, the world file's size, checksum and inode number
constexpr size_t JournalCommitBytes = JournalRecordHead + 1 + 8 + 4 + 8;
constexpr size_t MaxJournalRecord = size_t{1} << 24;

// CRC-32 (the zlib polynomial) of `size` bytes, continuing from `crc`
// (0 to start).
uint32_t Checksum32(uint32_t crc, const uint8_t* bytes, size_t size);

// --- Batches: built on the game's thread -----------------------------------

// The batch being gathered; BeginJournalBatch starts it, the Add calls fill
// it, FinishJournalBatch frames it as a record. `Bytes` is the whole record.
struct JournalBatch {
    uint8_t* Bytes;
    size_t Size, Capacity;
    uint32_t Edits;
    size_t EditCountAt;
};
void BeginJournalBatch(JournalBatch& batch, uint32_t playMs, int64_t written, uint8_t selectedCell);
void AddJournalEdit(JournalBatch& batch, int x, int y, int z, _WORLD cell);
// The tail as it is now (`now`, `nowLength` bytes) against the tail of the
// last batch (`last`, `lastLength`): the changed bytes go into the batch and
// `last` becomes `now`. False when nothing changed.
bool AddJournalTail(JournalBatch& batch, const uint8_t* now, size_t nowLength, uint8_t* last, size_t& lastLength);
void FinishJournalBatch(JournalBatch& batch);
void FreeJournalBatch(JournalBatch& batch);

// The header record of a journal on `base`, made at calendar time `created`;
// `out` has JournalHeaderBytes of room.
void EncodeJournalHeader(const JournalBase& base, int64_t created, uint8_t* out);
// The commit record of a Save whose world file has this stamp and inode
// number; `out` has JournalCommitBytes of room.
void EncodeJournalCommit(const WorldFileStamp& stamp, uint64_t fileId, uint8_t* out);

// --- Reading: any bytes, never outside them ---------------------------------

// What a journal's bytes hold, up to the last whole batch.
struct JournalScan {
    bool HeaderOk;       // a journal at all
    JournalBase Base;
    int64_t Created;     // calendar seconds
    uint32_t GeneratorVersion; // the world generator's (WorldGeneratorVersion) that wrote it
    uint32_t Batches;    // whole batches
    uint32_t Edits;      // cells they change (counting repeats)
    uint32_t PlayMs;     // play the last whole batch holds, since the base
    int64_t LastWritten; // calendar seconds of the last whole batch (Created when none)
    size_t ValidBytes;   // the header and the whole batches
    size_t Size;         // all the bytes; more than ValidBytes: a torn or damaged end
    // A whole record checks out somewhere past ValidBytes: the journal was
    // damaged in the middle, and play after the damage cannot be read (a
    // writer that died leaves only a torn last record).
    bool DamagedMiddle;
    // The last whole record is a Save's commit, of a world file with this
    // stamp: if the slot's file has it, the file holds all of the play.
    bool Committed;
    WorldFileStamp CommitStamp;
    uint64_t CommitFileId;
};

// Walks the records of a journal. Every batch is checked whole (cells
// inside the grid and of assigned values, tail changes inside a tail, and a
// tail the game can play, every item in it assigned, after each batch)
// before it counts.
JournalScan ScanJournal(const uint8_t* data, size_t size);

// Puts the cells of the batches ScanJournal counted into the grid (which
// must exist and hold the base) and returns the tail the last one left in
// `tail` (MaxTailBytes of room), its length in `tailLength`, and the hot-bar
// cell in `selectedCell`; the caller applies the tail. The first batch of a
// journal holds its whole tail. False when there is no batch.
bool ReplayJournal(const uint8_t* data, const JournalScan& scan, uint8_t* tail, size_t& tailLength,
                   uint8_t& selectedCell);

// The layout ApplyTail needs for a tail of `length` bytes at `tail`.
WorldFileLayout JournalTailLayout(const uint8_t* tail, size_t length);

// --- The files of a slot ----------------------------------------------------

GamePath JournalPath(int slot);       // "MondoN.journal"
GamePath JournalBackupPath(int slot); // "MondoN.journal.bak": the one kept aside

// What the world-slot screen says of a slot's journal.
enum JournalPresence : uint8_t {
    JOURNAL_NONE = 0,     // no journal, or one without play
    JOURNAL_FILE_PLAY,    // play on the saved world
    JOURNAL_SEED_PLAY,    // play on a world never saved
    JOURNAL_UNREADABLE,   // something under its name the game cannot read
    JOURNAL_SAVED,        // ends with a Save's commit of the slot's file (its inode and size): no play to offer
};
// From the header, the last record and the world file's inode and size
// alone: cheap enough for every frame. JOURNAL_SAVED is confirmed by the world file's checksum
// before the journal is let go (WorldFileHasStamp).
JournalPresence JournalPresenceOf(int slot);

// Far more than play could ever write (a few hundred kilobytes an hour):
// a larger journal is not the game's, and is not read.
constexpr uint64_t MaxJournalBytes = uint64_t{64} << 20;

// The slot's journal scanned (ScanJournal) and replayed (ReplayJournal)
// from the file, one record in memory at a time. The scan is false when
// the file cannot be read, with `error` its errno (EFBIG, and `scan.Size`
// its size, when it is larger than MaxJournalBytes).
bool ScanJournalFile(int slot, JournalScan& scan, int& error);
bool ReplayJournalFile(int slot, const JournalScan& scan, uint8_t* tail, size_t& tailLength, uint8_t& selectedCell);
// Copies the slot's journal as it is to the .bak (replacing one), for a
// journal about to be cut back. False with `error` set when it could not.
bool KeepJournalCopyOfFile(int slot, int& error);

// The whole journal of a slot, read into memory (free with free()); null
// when it cannot be read, or is larger than MaxJournalBytes (EFBIG, with
// `size` its size).
uint8_t* ReadJournalFile(int slot, size_t& size, int& error);
// The journal goes to the backup's name, replacing an older backup.
bool KeepJournalAside(int slot);
void RemoveJournal(int slot);

// --- The writer ---------------------------------------------------------------

// Starts a fresh journal for `slot` on `base` (made whole beside the old
// one, then renamed over it), and the writer that appends to it.
bool StartJournal(int slot, const JournalBase& base, int64_t created, int& error);
// Goes on appending to the slot's journal after its first `validBytes`
// (what follows, a torn end, is cut off).
bool ContinueJournal(int slot, size_t validBytes, int& error);
// Whether a journal is open for writing.
bool JournalOpen();
// A Save's commit, before its world file is renamed into place: the record
// naming the file is on disk when this returns true.
bool CommitJournal(const WorldFileStamp& stamp, uint64_t fileId, int& error);
// Hands a finished record to the writer: it is written and flushed to disk
// (fdatasync) behind the game's back. Takes the batch's bytes. A record the
// disk refuses (full, an I/O error) is kept and written again, in order,
// until the disk takes it: the file never holds a gap or a torn record
// before whole ones.
void QueueJournalRecord(JournalBatch& batch);
// Waits until everything handed over is on disk, trying refused records
// once more now. False when they are still refused (`error` holds why).
bool WaitJournalDurable(int& error);
// Waits until the writer has tried what was handed over, with no retry of
// its own (the tests, which must know how each try went); as above.
bool WaitJournalTried(int& error);
// Why the writer's last try failed; 0 when it succeeded (the journal
// protects all the play handed over, or will once its write ends).
int JournalWriteError();
// Everything handed over reaches the disk, then the file is closed and the
// writer stops.
void CloseJournal();
