#pragma once
// Whole reads and writes on a descriptor, through the calls a save goes through.

#include <string>
#include <string_view>

namespace rt {

// Writes all of bytes at the descriptor's offset. False on an error (no space, I/O error).
bool WriteAll(int fd, std::string_view bytes);

// Everything the descriptor holds from offset 0. False on a read error.
bool ReadAll(int fd, std::string& bytes);

}  // namespace rt
