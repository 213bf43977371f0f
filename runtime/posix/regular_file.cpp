#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/stdio_file.h"

namespace rt {

const ReadCall kSystemReadCall = ::read;

int OpenRegularFile(const std::string& path, std::uint64_t& size) {
  // Without O_NONBLOCK opening a named pipe waits for a writer, for good if none comes.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

void CloseRegularFile(int fd) { close(fd); }

}  // namespace rt
