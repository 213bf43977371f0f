#pragma once
// Windows' reserved device names: "NUL", "CON", "COM1" and their kin name a device in every
// folder, with any extension, so opening such a name never reaches a file.

#include <string_view>

namespace rt {

// Whether path names a device rather than a file: its last part is a reserved device name
// (with or without extension, trailing blanks and dots, a colon), or it lies in the device
// namespace "\\.\".
bool IsDeviceName(std::wstring_view path);

}  // namespace rt
