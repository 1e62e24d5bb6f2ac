// The journal files of a slot: their names, what the world-slot screen says
// of them, and opening, reading, copying to the .bak, keeping aside and
// removing them.
#include "save/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "save/journalparts.h"
#include "save/replacefile.h"
#include "save/worldfile.h"

using namespace journalparts;

GamePath JournalPath(int slot) { return SlotFilePath("Mondo%d.journal", slot); }
GamePath JournalBackupPath(int slot) { return SlotFilePath("Mondo%d.journal.bak", slot); }

// Reads only the first JournalHeaderBytes and the last JournalCommitBytes of the journal, plus a
// stat of the world file. The world file is never checksummed here, which keeps the call cheap
// enough to run on every frame.
JournalPresence JournalPresenceOf(int slot)
{
    const GamePath path = JournalPath(slot);
    if (!path.ok) return JOURNAL_NONE;
    struct stat info;
    // lstat, not stat: a link under the journal's name is not followed, and the next line reports
    // it as unreadable instead of reading it.
    if (lstat(path.text, &info) != 0) return JOURNAL_NONE;
    if (!S_ISREG(info.st_mode)) return JOURNAL_UNREADABLE;
    // A file of exactly JournalHeaderBytes is a header with no batch, and an empty file counts as
    // no journal; any other size at or under the header, say 20 bytes, cannot be a journal.
    if (static_cast<size_t>(info.st_size) <= JournalHeaderBytes) {
        // A journal without play says nothing; anything shorter is not one.
        return info.st_size == 0 || static_cast<size_t>(info.st_size) == JournalHeaderBytes ? JOURNAL_NONE
                                                                                             : JOURNAL_UNREADABLE;
    }
    const int fd = open(path.text, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return JOURNAL_UNREADABLE;
    uint8_t head[JournalHeaderBytes], last[JournalCommitBytes];
    const ssize_t got = read(fd, head, sizeof head);
    // The tail is read only when the file can hold a header and then a commit. It is read from the
    // file's end, so a final commit sits exactly in `last`; any other bytes count only if they
    // happen to frame a whole record that ReadCommit takes.
    const bool lastRead = static_cast<size_t>(info.st_size) >= JournalHeaderBytes + JournalCommitBytes &&
                          pread(fd, last, sizeof last, info.st_size - static_cast<off_t>(sizeof last)) ==
                              static_cast<ssize_t>(sizeof last);
    close(fd);
    JournalScan scan{};
    const uint8_t* payload = nullptr;
    size_t length = 0;
    // A short read, a bad frame or a header ReadHeader rejects (type, magic, format version or
    // base kind) all mean unreadable.
    if (got != static_cast<ssize_t>(sizeof head) || !NextRecord(head, sizeof head, 0, payload, length) ||
        !ReadHeader(payload, length, scan))
        return JOURNAL_UNREADABLE;
    WorldFileStamp commit{};
    uint64_t fileId = 0;
    struct stat world;
    const GamePath worldPath = WorldFilePath(slot);
    // JOURNAL_SAVED needs the commit's inode number and size to match the world file under the
    // slot's name now. If a Save wrote its commit but its file never took the name, the inode
    // differs and the journal's play is still offered.
    if (lastRead && NextRecord(last, sizeof last, 0, payload, length) &&
        ReadCommit(payload, length, commit, fileId) && worldPath.ok && stat(worldPath.text, &world) == 0 &&
        static_cast<uint64_t>(world.st_ino) == fileId && static_cast<uint64_t>(world.st_size) == commit.Size)
        return JOURNAL_SAVED;
    // ReadHeader accepts only the two base kinds, so the kind alone picks which play is offered.
    return scan.Base.Kind == JOURNAL_BASE_SEED ? JOURNAL_SEED_PLAY : JOURNAL_FILE_PLAY;
}

namespace journalparts {

// pread may return fewer bytes than asked, so this loops. EINTR retries; a 0 means the file ended
// before `size` bytes were in.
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

// `error` is cleared first, so callers see 0 on success. A path too long for GamePath gives
// ENAMETOOLONG without touching the disk.
int OpenJournalFile(int slot, int flags, int& error)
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

// Anything under the name that is not a regular file gives EINVAL. `size` is set before the
// MaxJournalBytes check, so an EFBIG caller can still report how large the file is.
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

} // namespace journalparts

// Reads what the file holds now: if it shrank after fstat, the loop stops at its end and `size`
// becomes the bytes actually read. Allocating at least one byte keeps an empty journal from
// returning null, which would mean failure.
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

// The copy goes through a ReplacementFile's Begin, Write, Finish and Commit steps, in pieces of 1
// MiB read by offset. On any failure the ReplacementFile is abandoned. A failed folder sync at the
// end does not fail the call.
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
            // Keeps pread's errno, or EIO when none is set, in file.Error so the single failure
            // path below reports it.
            file.Error = errno != 0 ? errno : EIO;
            kept = false;
            break;
        }
        kept = WriteReplacement(file, piece.data(), n);
        at += n;
    }
    close(fd);
    // Finish and Commit run only when every piece was written; the read side is already closed
    // either way.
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

// A rename, so the journal is moved rather than copied and any older .bak is replaced. The folder
// is synced so the move lasts, and a failure of that sync is ignored.
bool KeepJournalAside(int slot)
{
    const GamePath from = JournalPath(slot), to = JournalBackupPath(slot);
    if (!from.ok || !to.ok || rename(from.text, to.text) != 0) return false;
    int error = 0;
    SyncFolderOf(from.text, error);
    return true;
}

// When unlink fails (the journal is already gone, say) nothing is synced; otherwise the folder is
// synced so the removal lasts.
void RemoveJournal(int slot)
{
    const GamePath path = JournalPath(slot);
    if (!path.ok || unlink(path.text) != 0) return;
    int error = 0;
    SyncFolderOf(path.text, error);
}
