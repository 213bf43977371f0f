#pragma once
// The hidden files a save writes beside its target before the rename, and what a killed save
// may have left of them.

#include <string>
#include <string_view>

namespace rt {

// The names a save gives its temporary files begin with this.
inline constexpr std::wstring_view kSaveTemporaryPrefix = L".tarnwick2-save-";

// Eight letters and digits drawn at random, for a name no other file has yet.
std::string FreshLetters();

// A fresh temporary name; another save that happens to pick the same one is seen as
// ERROR_FILE_EXISTS.
std::wstring TemporaryName();

// Removes the temporary files in folder that no live save holds open. A save holds its
// temporary file without sharing it and marked to be deleted on close, so what can be opened
// here is what a save left that was killed in one of the two moments when its file is not so
// marked: just after making it, and between keeping it and the rename.
void RemoveStaleTemporaries(const std::wstring& folder);

}  // namespace rt
