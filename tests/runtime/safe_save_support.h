#pragma once
// What the tests of the safe save share: the old and new contents, a save in one go, and
// stand-ins for the system calls that fail as a full disk or a device error does.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/posix/save_calls.h"
#include "runtime/safe_save_file.h"

namespace safe_save_test {

inline const std::string kOld = "old build\r\n\x81\x60\r\n";
inline const std::string kNew(1000, 'n');  // long enough to be written in more than one piece

// Saves bytes to path in one go; false when any step fails.
inline bool Save(const std::string& path, const std::string& bytes) {
  rt::SafeSaveFile file;
  return file.Open(path) && file.Write(bytes) && file.Commit();
}

inline mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

inline mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Puts the system calls back after a test replaced some of them.
struct CallsRestorer {
  ~CallsRestorer() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
};

// Failing stand-ins for the system calls. The partial write lets part of the data through
// first, as a disk that fills up does.
inline ssize_t WriteNoSpace(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}
inline ssize_t WritePartThenNoSpace(int fd, const void* data, std::size_t size) {
  if (size > 600) return write(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}
inline ssize_t WriteNothing(int, const void*, std::size_t) { return 0; }
inline int FsyncIoError(int) {
  errno = EIO;
  return -1;
}
inline int CloseIoError(int fd) {
  close(fd);
  errno = EIO;
  return -1;
}
inline int RenameFails(int, const char*, int, const char*) {
  errno = EXDEV;
  return -1;
}
// A file system without unnamed files, as some network and older ones are.
inline int NoUnnamedFiles(int, int, mode_t) {
  errno = EOPNOTSUPP;
  return -1;
}

}  // namespace safe_save_test
