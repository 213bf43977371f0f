#include "runtime/posix/file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "runtime/posix/save_calls.h"

namespace rt {

SaveStatus WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = g_safeSaveCalls.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing and says no more is a device that cannot take the bytes.
    if (written == 0) return SaveStatus::SystemError(EIO);
    if (written < 0) return SaveStatus::SystemError(errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

SaveStatus ReadAll(int fd, std::string& bytes) {
  bytes.clear();
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SaveStatus::SystemError(errno);
    if (got == 0) return {};
    bytes.append(chunk, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace rt
