// The journal's writer. The game's thread hands over whole records; the
// writer thread appends them and flushes the file after each handful.
// Nothing of the game is touched from the writer.
#include "save/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "save/journalparts.h"
#include "save/replacefile.h"

using namespace journalparts;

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
