#include "save/folderlock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The open lock file while this program holds its folder, else -1.
// LockGameFolder and ReleaseGameFolder alone set it.
static int LockFile = -1;

FolderLockResult LockGameFolder(const GamePath& folder, int& error)
{
    error = 0;
    ReleaseGameFolder();
    const GamePath path = MakePath("%sQuarrow.lock", folder.text);
    if (!folder.ok || !path.ok) {
        error = ENAMETOOLONG;
        return FOLDER_LOCK_FAILED;
    }
    // Close-on-exec: a helper the game starts must not hold the folder after it.
    const int fd = open(path.text, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return FOLDER_LOCK_FAILED;
    }
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = errno;
        close(fd);
        return error == EWOULDBLOCK ? FOLDER_IN_USE : FOLDER_LOCK_FAILED;
    }
    LockFile = fd;
    return FOLDER_LOCKED;
}

void ReleaseGameFolder()
{
    if (LockFile < 0) return;
    close(LockFile); // the lock goes with the last descriptor of the file
    LockFile = -1;
}
