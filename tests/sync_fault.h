// Disk faults on request: the test program's own fsync, pwrite and
// fdatasync stand in for the C library's, so the save path and the
// journal's writer meet the failures a full or broken disk would give them.
#pragma once

// While on, fsync of a folder fails with EIO; files are flushed as usual.
void FailFolderSync(bool fail);

// The journal's writes ("*.journal" files only) from now on: `after` calls
// succeed, then `failures` calls fail with `error`. A short write takes
// half the bytes of the first failing call before the failures begin (the
// disk filling up in the middle of a record). On a flush (fdatasync), the
// same counts apply to flushes instead of writes.
struct JournalFault {
    const char* name;
    bool onFlush;
    int after;
    int failures;
    int error;
    bool shortFirst;
};
void FailJournalWrites(const JournalFault& fault);
// Calls of the kind that failed so far; every fault spent and cleared.
int JournalFaultsSpent();
void ClearJournalFaults();
