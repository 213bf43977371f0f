#pragma once
// The hidden files a save writes beside its target before the rename, and what a killed save
// may have left of them.

#include <string>
#include <string_view>

namespace rt {

// The names a save gives its temporary files begin with this.
inline constexpr std::string_view kSaveTemporaryPrefix = ".tarnwick2-save-";

// Eight letters and digits drawn at random, for a name no other file has yet.
std::string FreshLetters();

// A fresh temporary name; another save that happens to pick the same one is seen as EEXIST.
std::string TemporaryName();

// Names the unnamed file open as fd (from O_TMPFILE) name in folder; linkat's result.
int LinkUnnamed(int fd, int folder, const std::string& name);

// Removes the temporary files in folder (a descriptor) whose save was killed: no live save
// holds their lock. Files of other users cannot be opened and stay; so do names that are not
// regular files.
void RemoveStaleTemporaries(int folder);

}  // namespace rt
