#include "runtime/posix/safe_save.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/posix/file_bytes.h"
#include "runtime/save_target.h"
#include "runtime/posix/save_temporaries.h"

namespace rt {
namespace {

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Errors that say this user may not make or rename a file in the folder, while the target
// itself may still be written.
bool IsRefusal(const SaveStatus& status) {
  const int error = status.Error();
  return error == EACCES || error == EPERM || error == EROFS;
}

// Whether name in folder is a regular file that this user may write, as writing it in place
// needs. A file without any write bit is refused also for the superuser, who could write it.
SaveStatus CheckWritableFile(int folder, const std::string& name, const struct ::stat& st) {
  if (S_ISDIR(st.st_mode)) return SaveStatus::SystemError(EISDIR);
  if (!S_ISREG(st.st_mode)) return SaveStatus::NotRegularFile();
  if ((st.st_mode & 0222) == 0) return SaveStatus::SystemError(EACCES);
  if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) return SaveStatus::SystemError(errno);
  return {};
}

// Makes the rename itself durable. A failure here cannot undo the save, so it is not reported.
void SyncFolder(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

SafeSaveFile::~SafeSaveFile() { Abandon(); }

SaveStatus SafeSaveFile::Open(const std::string& path) {
  Abandon();
  if (path.empty()) return SaveStatus::SystemError(ENOENT);
  std::string target;
  if (const SaveStatus resolved = ResolveLinks(path, target); !resolved) return resolved;
  const std::string name = NameOf(target);
  if (name.empty() || name == "." || name == "..") return SaveStatus::SystemError(EISDIR);
  // Everything from here on is relative to the folder, so that only the folder's own path
  // and never a longer temporary one has to fit the system's path limit.
  const int folder = open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return SaveStatus::SystemError(errno);
  m_folder = folder;
  m_name = name;

  // Renaming would replace even a read-only file or a folder's entry that writing in place
  // could not touch, so everything that would stop an in-place write is checked first.
  struct stat st;
  const bool exists = fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  const SaveStatus writable = exists            ? CheckWritableFile(m_folder, m_name, st)
                              : errno == ENOENT ? SaveStatus()
                                                : SaveStatus::SystemError(errno);
  if (!writable) {
    Abandon();
    return writable;
  }
  // Replacing one name of a file with several would part it from the others.
  if (exists && st.st_nlink > 1) return OpenInPlace();
  const SaveStatus opened = OpenTemporary(exists, st);
  if (opened) return opened;
  if (exists && IsRefusal(opened)) return OpenInPlace();
  Abandon();
  return opened;
}

SaveStatus SafeSaveFile::OpenTemporary(bool exists, const struct ::stat& target) {
  RemoveStaleTemporaries(m_folder);
  int fd = g_safeSaveCalls.openUnnamed(m_folder, O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a named one, locked at once so that no other save takes it for
    // the leftover of a killed one.
    do {
      m_temporary = TemporaryName();
      fd = openat(m_folder, m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) m_temporary.clear();
  }
  if (fd < 0) return SaveStatus::SystemError(errno);
  m_fd = fd;
  flock(m_fd, LOCK_EX);
  if (exists && fchown(m_fd, target.st_uid, target.st_gid) != 0) {
    // Only the superuser can give the file to another owner; others keep their own.
  }
  if (fchmod(m_fd, exists ? (target.st_mode & 07777) : NewFileMode()) != 0) {
    const SaveStatus failed = SaveStatus::SystemError(errno);
    RemoveTemporary();
    return failed;
  }
  return {};
}

SaveStatus SafeSaveFile::Write(std::string_view bytes) {
  if (m_fd < 0) return SaveStatus::SystemError(EBADF);
  if (m_inPlace) {
    try {
      m_pending.append(bytes);
      return {};
    } catch (const std::bad_alloc&) {
      Abandon();
      return SaveStatus::SystemError(ENOMEM);
    }
  }
  const SaveStatus written = WriteAll(m_fd, bytes);
  if (!written) Abandon();
  return written;
}

// Gives the unnamed file its hidden name: through its /proc entry, or by its descriptor
// where /proc is missing and the process may link by descriptor.
SaveStatus SafeSaveFile::LinkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
  for (;;) {
    m_temporary = TemporaryName();
    int linked = linkat(AT_FDCWD, self.c_str(), m_folder, m_temporary.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {
      linked = linkat(m_fd, "", m_folder, m_temporary.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) return {};
    if (errno != EEXIST) {
      m_temporary.clear();
      return SaveStatus::SystemError(errno);
    }
  }
}

SaveStatus SafeSaveFile::Commit() {
  if (m_fd < 0) return SaveStatus::SystemError(EBADF);
  if (m_inPlace) {
    const SaveStatus saved = CommitInPlace(m_pending);
    Abandon();
    return saved;
  }
  SaveStatus saved =
      g_safeSaveCalls.fsync(m_fd) == 0 ? SaveStatus() : SaveStatus::SystemError(errno);
  if (saved && m_temporary.empty()) saved = LinkUnnamed();
  if (!saved) {
    Abandon();
    return saved;
  }
  // A second descriptor keeps the lock past the close, whose result is checked before the
  // rename (a network file system reports write errors only there).
  const int lock = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
  const int fd = m_fd;
  m_fd = -1;  // closed below whatever close reports
  if (g_safeSaveCalls.close(fd) != 0 ||
      g_safeSaveCalls.renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0) {
    saved = SaveStatus::SystemError(errno);
  }
  if (saved) {
    m_temporary.clear();
    SyncFolder(m_folder);
  } else if (IsRefusal(saved)) {
    // A sticky folder lets the user make files but not replace another's: the target is
    // then written in place, when it may be.
    // Where the target may not be written either, the rename's refusal stays the reason.
    struct stat st;
    std::string bytes;
    const bool writable = fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                          CheckWritableFile(m_folder, m_name, st);
    const SaveStatus read = writable ? ReadTemporary(bytes) : saved;
    RemoveTemporary();
    saved = read ? CommitInPlace(bytes) : read;
  }
  if (lock >= 0) close(lock);
  Abandon();
  return saved;
}

void SafeSaveFile::RemoveTemporary() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty() && m_folder >= 0) unlinkat(m_folder, m_temporary.c_str(), 0);
  m_temporary.clear();
}

void SafeSaveFile::Abandon() {
  RemoveTemporary();  // in place nothing has been written before Commit
  m_inPlace = false;
  m_pending.clear();
  m_pending.shrink_to_fit();
  if (m_folder >= 0) close(m_folder);
  m_folder = -1;
  m_name.clear();
}

}  // namespace rt
