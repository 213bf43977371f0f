#pragma once
// The safe save of the system the program is built for. Both give SafeSaveFile the same
// promises (see runtime/posix/safe_save.h): the old file is never destroyed, and a killed save
// leaves nothing behind. Each system's calls stand in its own folder.

#ifdef _WIN32
#include "runtime/windows/safe_save.h"
#else
#include "runtime/posix/safe_save.h"
#endif
