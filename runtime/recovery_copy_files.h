#pragma once
// Each system's calls behind a recovery copy (runtime/posix/recovery_copy.cpp,
// runtime/windows/recovery_copy.cpp); runtime/recovery_copy.cpp puts them together.

#include <string>
#include <string_view>

#include "runtime/save_status.h"

namespace rt {

// What stands between a folder and a name in a path of this system.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Writes bytes to a new file of folder, made where it is missing, under no name the start
// lists; flushes it to the disk, and only then names it after fileName (RecoveryCopyName with
// fresh letters). fd then holds the copy, as RecoveryCopy's promise says, and name is its name
// in folder. On a failure nothing stays in folder; fd may still be open.
SaveStatus WriteRecoveryCopy(const std::string& folder, const std::string& fileName,
                             std::string_view bytes, int& fd, std::string& name);

// Lets go of the copy open as fd (nothing for -1); the copy stays for the user.
void CloseRecoveryCopy(int fd);

// Removes the copy at path, open as fd, and lets go of it; either may be missing (empty, -1).
void RemoveRecoveryCopy(int fd, const std::string& path);

}  // namespace rt
