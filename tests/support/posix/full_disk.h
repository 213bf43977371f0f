#pragma once
// The POSIX full disk (see tests/support/full_disk.h).

#include <cerrno>
#include <sys/types.h>

#include "runtime/posix/save_calls.h"

class FullDisk {
 public:
  explicit FullDisk(int allowed = 0) {
    s_allowed = allowed;
    rt::g_safeSaveCalls.write = Write;
  }
  ~FullDisk() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    if (s_allowed-- > 0) return rt::kSystemSafeSaveCalls.write(fd, data, size);
    errno = ENOSPC;
    return -1;
  }
  static inline int s_allowed = 0;
};
