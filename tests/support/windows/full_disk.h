#pragma once
// The Windows full disk (see tests/support/full_disk.h).

#include <windows.h>

#include "runtime/windows/save_calls.h"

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
  static BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) {
    if (s_allowed-- > 0) return rt::kSystemSafeSaveCalls.write(file, data, size, written);
    *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  static inline int s_allowed = 0;
};
