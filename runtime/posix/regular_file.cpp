#include "runtime/regular_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "runtime/stdio_file.h"

namespace rt {
namespace {

// fd, just opened for reading (-1 when that failed), when it can be read, with what is left
// of it in size; else -1, fd closed and the reason in reason. A folder cannot be read (EISDIR,
// which a read would say only later), and with regularOnly nothing but a regular file can.
int Readable(int fd, bool regularOnly, std::uint64_t& size, SaveStatus& reason) {
  struct stat st;
  reason = {};
  if (fd < 0 || fstat(fd, &st) != 0)
    reason = SaveStatus::SystemError(errno);
  else if (S_ISDIR(st.st_mode))
    reason = SaveStatus::SystemError(EISDIR);
  else if (regularOnly && !S_ISREG(st.st_mode))
    reason = SaveStatus::NotRegularFile();
  if (!reason) {
    if (fd >= 0) close(fd);
    return -1;
  }
  // A redirected standard input may stand past the file's start.
  const off_t at = S_ISREG(st.st_mode) ? lseek(fd, 0, SEEK_CUR) : -1;
  size = at >= 0 && at < st.st_size ? static_cast<std::uint64_t>(st.st_size - at) : 0;
  return fd;
}

}  // namespace

const ReadCall kSystemReadCall = ::read;

int OpenRegularFile(const std::string& path, std::uint64_t& size, SaveStatus& reason) {
  // Without O_NONBLOCK opening a named pipe waits for a writer, for good if none comes.
  return Readable(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), true, size,
                  reason);
}

int OpenStandardInput(std::uint64_t& size, SaveStatus& reason) {
  return Readable(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0), false, size, reason);
}

// Standard input may have been left without blocking; a regular file never answers so.
bool WaitUntilReadable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

void CloseRegularFile(int fd) { close(fd); }

}  // namespace rt
