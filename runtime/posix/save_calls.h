#pragma once
// The system calls a save goes through, as one table that tests can replace.

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace rt {

// The system calls a save goes through. Tests replace them to simulate a full disk, a device
// error or a file system without unnamed files; the program never changes them.
struct SafeSaveCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
  // openat(folder, ".", O_TMPFILE | flags, mode): an unnamed file in the folder.
  int (*openUnnamed)(int folder, int flags, mode_t mode);
};
extern SafeSaveCalls g_safeSaveCalls;
extern const SafeSaveCalls kSystemSafeSaveCalls;

}  // namespace rt
