/*
 * Replaces a file whole or not at all, through a temporary file named after it with ".tmp". The
 * order is BeginReplacement, any number of WriteReplacement calls (RestartReplacement starts
 * over), FinishReplacement, then CommitReplacement. After a false from any of these, the caller
 * runs AbandonReplacement, which closes and removes the temporary file. Each step records the
 * first failure's errno in Error through Fail. SyncFolderOf flushes the folder holding the renamed
 * entry, and the two void* functions adapt the write and restart steps to a callback context.
 */
#include "save/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static bool Fail(ReplacementFile& file)
{
    // Only the first failure is kept. A failure that left errno at 0 is recorded as EIO, so Error
    // is never 0 after a failure.
    if (file.Error == 0) file.Error = errno != 0 ? errno : EIO;
    return false;
}

bool BeginReplacement(ReplacementFile& file, const char* path)
{
    file.Fd = -1;
    file.Error = 0;
    file.Path = MakePath("%s", path);
    file.TempPath = MakePath("%s.tmp", path);
    if (!file.Path.ok || !file.TempPath.ok) {
        file.Error = ENAMETOOLONG;
        file.TempPath.text[0] = '\0'; // cut short, it could name some other file
        return false;
    }
    // A temporary file left by a save that was cut short is simply emptied;
    // a link in its place is not followed.
    file.Fd = open(file.TempPath.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (file.Fd < 0) return Fail(file);
    return true;
}

bool WriteReplacement(ReplacementFile& file, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        ssize_t done = write(file.Fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return Fail(file);
        }
        // A write that takes no bytes would loop forever, so it is treated as a full disk.
        if (done == 0) {
            errno = ENOSPC;
            return Fail(file);
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

bool RestartReplacement(ReplacementFile& file)
{
    // Truncating alone leaves the offset where writing stopped, so the next write would start past
    // a hole. Seeking back puts it at 0.
    if (ftruncate(file.Fd, 0) != 0 || lseek(file.Fd, 0, SEEK_SET) != 0) return Fail(file);
    return true;
}

bool FinishReplacement(ReplacementFile& file)
{
    // Errors of delayed writes show up here, not in write().
    bool ok = fsync(file.Fd) == 0 || Fail(file);
    if (close(file.Fd) != 0 && ok) ok = Fail(file);
    file.Fd = -1;
    return ok;
}

bool CommitReplacement(ReplacementFile& file)
{
    if (rename(file.TempPath.text, file.Path.text) != 0) return Fail(file);
    return true;
}

void AbandonReplacement(ReplacementFile& file)
{
    if (file.Fd >= 0) close(file.Fd);
    file.Fd = -1;
    // TempPath is emptied when BeginReplacement refused the path, so nothing is unlinked in that
    // case.
    if (file.TempPath.text[0] != '\0') unlink(file.TempPath.text);
}

bool SyncFolderOf(const char* path, int& error)
{
    GamePath folder = MakePath("%s", path);
    // "/saves/a.quarrow" gives "/saves", "/a" gives "/", and "a" gives ".".
    char* slash = strrchr(folder.text, '/');
    if (slash == nullptr) folder = MakePath(".");
    else if (slash == folder.text) slash[1] = '\0';
    else *slash = '\0';
    int fd = open(folder.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        error = errno != 0 ? errno : EIO;
        if (fd >= 0) close(fd);
        return false;
    }
    close(fd);
    return true;
}

bool PutToReplacement(void* file, const uint8_t* bytes, size_t size)
{
    return WriteReplacement(*static_cast<ReplacementFile*>(file), bytes, size);
}

bool RestartToReplacement(void* file) { return RestartReplacement(*static_cast<ReplacementFile*>(file)); }
