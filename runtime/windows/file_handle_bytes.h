#pragma once
// Whole reads and writes on a file handle, through the calls a save goes through.

#include <windows.h>
#include <string>
#include <string_view>

#include "runtime/save_status.h"

namespace rt {

// Writes all of bytes at the handle's position; on an error (no space, I/O error) the status
// carries the system's reason.
SaveStatus WriteAll(HANDLE file, std::string_view bytes);

// Everything the file holds from offset 0; on a read error the status carries it.
SaveStatus ReadAll(HANDLE file, std::string& bytes);

}  // namespace rt
