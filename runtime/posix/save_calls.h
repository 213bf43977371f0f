#pragma once
// The system calls a save goes through, as one table that tests can replace.

#include <sys/stat.h>
#include <sys/types.h>
#include <cstddef>

namespace rt {

// The system calls a save goes through. Tests replace them to simulate a full disk, a device
// error or a file system without unnamed files, or to run a second save at one step of the
// first; the program never changes them.
struct SafeSaveCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  // In place: the old bytes go back by pwrite, and the file is cut to its size by ftruncate.
  ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t at);
  int (*ftruncate)(int fd, off_t size);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
  // openat(folder, ".", O_TMPFILE | flags, mode): an unnamed file in the folder.
  int (*openUnnamed)(int folder, int flags, mode_t mode);
  // flock(fd, LOCK_EX) on the save's own named temporary file.
  int (*lock)(int fd);
};
extern SafeSaveCalls g_safeSaveCalls;
extern const SafeSaveCalls kSystemSafeSaveCalls;

}  // namespace rt
