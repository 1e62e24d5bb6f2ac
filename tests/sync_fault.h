// A folder flush that fails on request: the test program's own fsync stands
// in for the C library's, so the save path meets the failure a full or
// broken disk would give it.
#pragma once

// While on, fsync of a folder fails with EIO; files are flushed as usual.
void FailFolderSync(bool fail);
