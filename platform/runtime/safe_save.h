#pragma once
// Replacing a file without ever leaving it half written: the new content goes to a temporary
// file in the target's folder, is flushed to the disk and then renamed over the target. A
// failure at any point leaves the old file as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace rt {

// The system calls a save goes through. Tests replace them to simulate a full disk or a
// device error; the program never changes them.
struct SafeSaveCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
extern SafeSaveCalls g_safeSaveCalls;
extern const SafeSaveCalls kSystemSafeSaveCalls;

class SafeSaveFile {
 public:
  SafeSaveFile() = default;
  ~SafeSaveFile();  // an uncommitted save is abandoned
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Checks that path can be written and creates the temporary file. False when it cannot:
  // a read-only file, a missing folder, a folder or other non-file in its place, no rights.
  // Nothing has been written then. A symbolic link is followed: its final target is replaced.
  bool Open(const std::string& path);

  // Appends bytes to the temporary file. False on an error (no space, I/O error); the save
  // is then abandoned and the target stays as it was.
  bool Write(std::string_view bytes);

  // Flushes the temporary file to the disk and renames it over the target. False on an
  // error; the temporary file is removed and the target stays as it was.
  bool Commit();

  // Removes the temporary file; the target stays as it was.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string target_;
  std::string temporary_;
};

}  // namespace rt
