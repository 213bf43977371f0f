#pragma once
// Where writing through a path lands: its folder and name, with symbolic links followed.

#include <string>

#include "runtime/save_status.h"

namespace rt {

// The folder part of path ("." when it has none, "/" for a name in the root).
std::string FolderOf(const std::string& path);

// The last part of path, after its last "/".
std::string NameOf(const std::string& path);

// The file that writing through path would land in: symbolic links are followed to their
// final target, which need not exist yet. Fails for a loop or an unreadable link.
SaveStatus ResolveLinks(std::string path, std::string& target);

}  // namespace rt
