#pragma once
// Renaming an open file by its handle: what SetFileInformationByHandle takes for it.

#include <string>
#include <vector>

namespace rt {

// A FILE_RENAME_INFO for the full path target (C:\... or \\server\...), which replaces a file
// of that name when replace is true, in a buffer of its own size.
std::vector<unsigned char> RenameInfo(const std::wstring& target, bool replace);

}  // namespace rt
