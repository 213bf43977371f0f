#pragma once
// Whole reads and writes on a descriptor, through the calls a save goes through.

#include <string>
#include <string_view>

#include "runtime/save_status.h"

namespace rt {

// Writes all of bytes at the descriptor's offset; on an error (no space, I/O error) the
// status carries the system's reason.
SaveStatus WriteAll(int fd, std::string_view bytes);

// Everything the descriptor holds from offset 0; on a read error the status carries it.
SaveStatus ReadAll(int fd, std::string& bytes);

}  // namespace rt
