#pragma once
// Whole reads and writes on a file handle, through the calls a save goes through.

#include <string>
#include <string_view>
#include <windows.h>

namespace rt {

// Writes all of bytes at the handle's position. False on an error (no space, I/O error).
bool WriteAll(HANDLE file, std::string_view bytes);

// Everything the file holds from offset 0. False on a read error.
bool ReadAll(HANDLE file, std::string& bytes);

}  // namespace rt
