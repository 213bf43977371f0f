// Writing a file in place, for a folder that will not take a new file and for a file with
// several names: the old bytes are kept and go back if the write fails part way.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

#include "runtime/posix/file_bytes.h"
#include "runtime/recovery_copy.h"
#include "runtime/safe_save_file.h"

namespace rt {
namespace {

// The target itself, for writing in place; a pipe in its place would not make the open wait.
int OpenTarget(int folder, const std::string& name) {
  return openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Puts bytes back at the start of the file and cuts it to their size. False when it could not.
bool PutBack(int fd, std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t put =
        g_safeSaveCalls.pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += static_cast<std::size_t>(put);
  }
  // A file that never grew needs no cut.
  struct stat st;
  const auto size = static_cast<off_t>(bytes.size());
  return ((fstat(fd, &st) == 0 && st.st_size == size) ||
          g_safeSaveCalls.ftruncate(fd, size) == 0) &&
         g_safeSaveCalls.fsync(fd) == 0;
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

SaveStatus SafeSaveState::ReadTemporary(std::string& bytes) {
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

// Keeps the old bytes in memory and in a recovery copy, writes the new ones over them from the
// start in one write and cuts the file to their size. If any step fails, the old bytes go
// back and the file keeps its old size; the copy goes once the file is whole again, and stays
// for the user where it is not.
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
  // Without a copy a kill part way would lose the old build: the save does not begin.
  RecoveryCopy copy;
  if (const SaveStatus kept = copy.Keep(m_name, old); !kept) return kept;
  SaveStatus written =
      lseek(fd, 0, SEEK_SET) == 0 ? WriteAll(fd, bytes) : SaveStatus::SystemError(errno);
  if (written && (g_safeSaveCalls.ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
                  g_safeSaveCalls.fsync(fd) != 0)) {
    written = SaveStatus::SystemError(errno);
  }
  if (written || PutBack(fd, old)) {
    copy.Remove();
    return written;
  }
  return SaveStatus::NotPutBack(written.Error(), copy.Path());
}

}  // namespace rt
