#pragma once
// Windows' error codes as the error numbers a save's status carries on every system, so that
// a full disk is ENOSPC here as on Linux and the same reason leads to the same message.

#include <windows.h>

#include "runtime/save_status.h"

namespace rt {

// The error number for a Windows error code; EIO for one without a closer match.
int ErrorNumberOf(DWORD error);

// The status of the call that just failed, from GetLastError().
SaveStatus LastSaveError();

}  // namespace rt
