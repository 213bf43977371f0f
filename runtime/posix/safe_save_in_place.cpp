// Writing a file in place, for a folder that will not take a new file and for a file with
// several names: the old bytes are kept and go back if the write fails part way.

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/posix/file_bytes.h"
#include "runtime/posix/safe_save.h"

namespace rt {
namespace {

// The target itself, for writing in place; a pipe in its place would not make the open wait.
int OpenTarget(int folder, const std::string& name) {
  return openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

SaveStatus SafeSaveFile::OpenInPlace() {
  const int fd = OpenTarget(m_folder, m_name);
  struct stat st;
  const SaveStatus opened = fd < 0 || fstat(fd, &st) != 0 ? SaveStatus::SystemError(errno)
                            : !S_ISREG(st.st_mode)        ? SaveStatus::NotRegularFile()
                                                          : SaveStatus();
  if (!opened) {
    if (fd >= 0) close(fd);
    Abandon();
    return opened;
  }
  m_fd = fd;
  m_inPlace = true;
  return opened;
}

SaveStatus SafeSaveFile::ReadTemporary(std::string& bytes) {
  const int fd = openat(m_folder, m_temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return SaveStatus::SystemError(errno);
  SaveStatus read = SaveStatus::SystemError(ENOMEM);
  try {
    read = ReadAll(fd, bytes);
  } catch (const std::bad_alloc&) {
  }
  close(fd);
  return read;
}

// Keeps the old bytes, writes the new ones over them from the start and cuts the file to
// their size; if any step fails, the old bytes go back and the file keeps its old size.
SaveStatus SafeSaveFile::CommitInPlace(std::string_view bytes) {
  const int fd = m_fd >= 0 ? m_fd : OpenTarget(m_folder, m_name);
  if (fd < 0) return SaveStatus::SystemError(errno);
  if (m_fd < 0) m_fd = fd;  // closed by Abandon
  std::string old;
  struct stat st;
  if (fstat(fd, &st) != 0) return SaveStatus::SystemError(errno);
  if (!S_ISREG(st.st_mode)) return SaveStatus::NotRegularFile();
  try {
    if (const SaveStatus read = ReadAll(fd, old); !read) return read;
  } catch (const std::bad_alloc&) {
    return SaveStatus::SystemError(ENOMEM);
  }
  SaveStatus written =
      lseek(fd, 0, SEEK_SET) == 0 ? WriteAll(fd, bytes) : SaveStatus::SystemError(errno);
  if (written &&
      (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || g_safeSaveCalls.fsync(fd) != 0)) {
    written = SaveStatus::SystemError(errno);
  }
  if (written) return written;
  // The old bytes go back by the plain system call, whatever made the save's own calls fail.
  bool back = true;
  for (std::size_t at = 0; back && at < old.size();) {
    const ssize_t put = pwrite(fd, old.data() + at, old.size() - at, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    back = put > 0;
    if (back) at += static_cast<std::size_t>(put);
  }
  if (ftruncate(fd, static_cast<off_t>(old.size())) == 0) fsync(fd);
  return written;
}

}  // namespace rt
