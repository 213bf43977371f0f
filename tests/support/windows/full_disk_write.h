#pragma once
// The Windows write of a full disk (see tests/support/full_disk.h).

#include <windows.h>

#include "runtime/windows/save_calls.h"

inline int g_writesBeforeFullDisk = 0;

inline BOOL WriteUntilTheDiskIsFull(HANDLE file, const void* data, DWORD size, DWORD* written) {
  if (g_writesBeforeFullDisk-- > 0)
    return rt::kSystemSafeSaveCalls.write(file, data, size, written);
  *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}
