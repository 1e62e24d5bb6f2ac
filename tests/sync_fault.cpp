#include "tests/sync_fault.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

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
    return static_cast<int>(syscall(SYS_fsync, fd));
}
