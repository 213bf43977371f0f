#pragma once
// Opening a file for reading, each system in its own way: only a regular file is opened, and
// a name that stands for anything else (a folder, a pipe, a device) is refused at once.

#include <cstdint>
#include <string>

namespace rt {

// A descriptor of path open for reading with the file's size, or -1 when path names no
// regular file or cannot be opened. The open never waits for a writer or a device.
int OpenRegularFile(const std::string& path, std::uint64_t& size);

// Closes a descriptor that OpenRegularFile gave.
void CloseRegularFile(int fd);

}  // namespace rt
