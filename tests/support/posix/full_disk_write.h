#pragma once
// The POSIX write of a full disk (see tests/support/full_disk.h).

#include <sys/types.h>
#include <cerrno>

#include "runtime/posix/save_calls.h"

inline int g_writesBeforeFullDisk = 0;

inline ssize_t WriteUntilTheDiskIsFull(int fd, const void* data, std::size_t size) {
  if (g_writesBeforeFullDisk-- > 0) return rt::kSystemSafeSaveCalls.write(fd, data, size);
  errno = ENOSPC;
  return -1;
}
