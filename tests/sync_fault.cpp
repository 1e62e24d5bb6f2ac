/*
 * Replaces the C library's fsync, pwrite, pwrite64 and fdatasync in the test program so tests can
 * make disk calls fail. Folder fsync fails with EIO while FailFolderSync is on. Journal writes or
 * flushes go through Judge, which counts calls on ".journal" files under FaultLock and picks pass,
 * short or fail from the armed JournalFault. FailJournalWrites arms the fault and resets both
 * counts.
 */
#include "tests/sync_fault.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

static bool FailFolders = false;

void FailFolderSync(bool fail) { FailFolders = fail; }

// Defined in the test program, this takes the place of the C library's
// fsync for every caller linked into it.
extern "C" int fsync(int fd)
{
    struct stat info;
    if (FailFolders && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    // Goes straight to the kernel, because calling fsync here would reenter this replacement.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

// The journal's writer calls these from its own thread.
std::mutex FaultLock;
JournalFault Fault{};
bool Armed = false;
int Seen = 0, Spent = 0;

bool IsJournal(int fd)
{
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const size_t length = static_cast<size_t>(n);
    // Only paths ending in ".journal" count; other descriptors pass untouched and add nothing to
    // Seen.
    return length > 8 && strcmp(path + length - 8, ".journal") == 0;
}

enum class Verdict { Pass, Fail, Short };

Verdict Judge(int fd, bool flush)
{
    std::lock_guard<std::mutex> lock(FaultLock);
    if (!Armed || Fault.onFlush != flush || !IsJournal(fd)) return Verdict::Pass;
    // Seen counts only calls of the armed kind. For example, with after 2, shortFirst and failures
    // 3, calls 0 and 1 pass, call 2 is short, calls 3 to 5 fail, and call 6 disarms.
    const int call = Seen++;
    if (call < Fault.after) return Verdict::Pass;
    const int shortCalls = Fault.shortFirst ? 1 : 0;
    if (call < Fault.after + shortCalls) return Verdict::Short;
    if (call < Fault.after + shortCalls + Fault.failures) {
        Spent++;
        errno = Fault.error;
        return Verdict::Fail;
    }
    Armed = false;
    return Verdict::Pass;
}

ssize_t PassWrite(int fd, const void* bytes, size_t size, off_t at)
{
    return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, bytes, size, at));
}

ssize_t FaultyWrite(int fd, const void* bytes, size_t size, off_t at)
{
    switch (Judge(fd, false)) {
    case Verdict::Pass: return PassWrite(fd, bytes, size, at);
    // A 100-byte write stores 50 bytes; a write of 0 or 1 byte is passed whole.
    case Verdict::Short: return PassWrite(fd, bytes, size > 1 ? size / 2 : size, at);
    case Verdict::Fail: return -1;
    }
    return -1;
}

} // namespace

void FailJournalWrites(const JournalFault& fault)
{
    std::lock_guard<std::mutex> lock(FaultLock);
    Fault = fault;
    Armed = true;
    Seen = Spent = 0;
}

int JournalFaultsSpent()
{
    std::lock_guard<std::mutex> lock(FaultLock);
    return Spent;
}

void ClearJournalFaults()
{
    std::lock_guard<std::mutex> lock(FaultLock);
    Armed = false;
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) { return FaultyWrite(fd, bytes, size, at); }
extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t at)
{
    return FaultyWrite(fd, bytes, size, at);
}

extern "C" int fdatasync(int fd)
{
    // A Short verdict on a flush is counted but flushes normally.
    if (Judge(fd, true) == Verdict::Fail) return -1;
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}
