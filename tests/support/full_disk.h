#pragma once
// A full disk for the save, on the system the tests are built for: while a FullDisk lives, the
// save's writes after the first `allowed` fail as the system fails them when no space is left
// (ENOSPC in the save's status); then the system's own calls come back.

#ifdef _WIN32
#include "tests/support/windows/full_disk_write.h"
#else
#include "tests/support/posix/full_disk_write.h"
#endif

class FullDisk {
 public:
  explicit FullDisk(int allowed = 0) {
    g_writesBeforeFullDisk = allowed;
    rt::g_safeSaveCalls.write = WriteUntilTheDiskIsFull;
  }
  ~FullDisk() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};
