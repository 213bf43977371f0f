#pragma once
// Opening a file for reading, each system in its own way: only a regular file is opened, and
// a name that stands for anything else (a folder, a pipe, a device) is refused at once. The
// process's standard input is read whatever stands there.

#include <cstdint>
#include <string>

#include "runtime/save_status.h"

namespace rt {

// A descriptor of path open for reading with the file's size, or -1 with the reason: a folder
// is EISDIR, anything else but a regular file NotRegularFile, a failed open the system's
// error. The open never waits for a writer or a device.
int OpenRegularFile(const std::string& path, std::uint64_t& size, SaveStatus& reason);

// A descriptor of its own of the process's standard input, so that closing it leaves standard
// input open, with what is left of a regular file from where it stands (0 for a pipe, whose
// length is unknown); or -1 with the reason: EBADF when it is closed, EISDIR for a folder.
int OpenStandardInput(std::uint64_t& size, SaveStatus& reason);

// Waits until fd, whose read answered that nothing was there yet (EAGAIN), has something to
// read; false where no read answers so.
bool WaitUntilReadable(int fd);

// Closes a descriptor that OpenRegularFile or OpenStandardInput gave.
void CloseRegularFile(int fd);

}  // namespace rt
