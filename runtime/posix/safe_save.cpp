#include "runtime/safe_save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "runtime/posix/file_bytes.h"
#include "runtime/save_target.h"
#include "runtime/posix/save_temporaries.h"

namespace rt {
namespace {

// Fresh names drawn before a save gives up: a clash is one in 62^8, so only a broken random
// source or a folder that loses every new file gets this far.
constexpr int kNameTries = 100;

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

// Whether the file open as fd has the owner and group of target, as a file that replaces it
// must: others than the superuser can give a file only to groups of their own.
bool HasOwnerOf(int fd, const struct ::stat& target) {
  if (fchown(fd, target.st_uid, target.st_gid) != 0) {
    // What the file has is checked below.
  }
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_uid == target.st_uid && st.st_gid == target.st_gid;
}

// Makes the rename itself durable. A failure here cannot undo the save, so it is not reported.
void SyncFolder(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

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
  RemoveStaleTemporaries(m_folder);
  // Replacing one name of a file with several would part it from the others. A new file
  // would belong to this user: another's file keeps its owner and group, and with them its
  // rights, by being written in place too. Only the superuser can give a file away.
  if (exists && (st.st_nlink > 1 || (st.st_uid != geteuid() && geteuid() != 0))) {
    return OpenInPlace();
  }
  const SaveStatus opened = OpenTemporary(exists, st);
  if (opened && exists && !HasOwnerOf(m_fd, st)) {
    RemoveTemporary();  // a group this user is not in
    return OpenInPlace();
  }
  if (opened) return opened;
  if (exists && IsRefusal(opened)) return OpenInPlace();
  Abandon();
  return opened;
}

SaveStatus SafeSaveState::OpenTemporary(bool exists, const struct ::stat& target) {
  int fd = g_safeSaveCalls.openUnnamed(m_folder, O_RDWR | O_CLOEXEC, 0600);
  const SaveStatus opened = fd >= 0 || !(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
                                ? (fd >= 0 ? SaveStatus() : SaveStatus::SystemError(errno))
                                : OpenNamedTemporary(fd);
  if (!opened) return opened;
  m_fd = fd;
  m_replaces = exists;
  m_mode = exists ? (target.st_mode & 07777) : NewFileMode();
  if (m_temporary.empty()) flock(m_fd, LOCK_EX);  // a named one is locked already
  return opened;
}

// Without unnamed files: a named one, 0600 while it has that name, and locked before it is
// written so that no other save takes it for the leftover of a killed one. A cleaning save
// holds the lock of what it removes, so a name that lost its file while this save waited
// for the lock is given up for a fresh one.
SaveStatus SafeSaveState::OpenNamedTemporary(int& fd) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    m_temporary = TemporaryName();
    fd = openat(m_folder, m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Where the file system has no locks, no other save removes the file either.
    g_safeSaveCalls.lock(fd);
    struct stat opened, named;
    if (fstat(fd, &opened) == 0 &&
        fstatat(m_folder, m_temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
      return {};
    }
    close(fd);
    errno = EEXIST;
  }
  const SaveStatus failed = SaveStatus::SystemError(errno);
  fd = -1;
  m_temporary.clear();
  return failed;
}

SaveStatus SafeSaveState::WriteTemporary(std::string_view bytes) { return WriteAll(m_fd, bytes); }

// Gives the unnamed file its place. A new file takes the target's name at once; a file that
// replaces another needs a name of its own for the rename, which no call can spare, and has
// it only for the moment between the two calls.
SaveStatus SafeSaveState::PlaceUnnamed(int fd) {
  if (!m_replaces) {
    if (LinkUnnamed(fd, m_folder, m_name) == 0) return {};
    if (errno != EEXIST) return SaveStatus::SystemError(errno);
    // Another file took the name meanwhile: this save replaces it, as it would have.
  }
  for (int tries = 0;; ++tries) {
    m_temporary = TemporaryName();
    if (LinkUnnamed(fd, m_folder, m_temporary) == 0) break;
    if (errno != EEXIST || tries == kNameTries) {
      m_temporary.clear();
      return SaveStatus::SystemError(errno);
    }
  }
  if (g_safeSaveCalls.renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0) {
    return SaveStatus::SystemError(errno);
  }
  m_temporary.clear();
  return {};
}

SaveStatus SafeSaveFile::CommitTemporary() {
  SaveStatus saved = g_safeSaveCalls.fsync(m_fd) != 0 ? SaveStatus::SystemError(errno) : SaveStatus();
  // A second descriptor keeps the lock past the close, whose result is checked before the
  // file takes its place (a network file system reports write errors only there).
  const int lock = saved ? fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (saved && lock < 0) saved = SaveStatus::SystemError(errno);
  if (!saved) return saved;
  const int fd = m_fd;
  m_fd = -1;  // closed here whatever close reports
  if (g_safeSaveCalls.close(fd) != 0) {
    saved = SaveStatus::SystemError(errno);
  } else if (m_temporary.empty()) {
    saved = PlaceUnnamed(lock);
  } else if (g_safeSaveCalls.renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) !=
             0) {
    saved = SaveStatus::SystemError(errno);
  } else {
    m_temporary.clear();
  }
  if (saved) {
    // The file gets its final mode only once it has the target's name, so that whatever name
    // a killed save leaves on it is 0600. A kill in between leaves the target 0600, its bytes
    // whole. The saver owns the file, so the change cannot be refused.
    fchmod(lock, m_mode);
    SyncFolder(m_folder);
  } else if (IsRefusal(saved) && !m_temporary.empty()) {
    // A folder that lets the user make files but not replace this one: the target is then
    // written in place, when it may be. Where it may not, the refusal stays the reason.
    struct stat st;
    std::string bytes;
    const bool writable = fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                          CheckWritableFile(m_folder, m_name, st);
    const SaveStatus read = writable ? ReadTemporary(bytes) : saved;
    RemoveTemporary();
    saved = read ? CommitInPlace(bytes) : read;
  }
  close(lock);
  return saved;
}

void SafeSaveState::RemoveTemporary() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty() && m_folder >= 0) unlinkat(m_folder, m_temporary.c_str(), 0);
  m_temporary.clear();
}

void SafeSaveState::Release() {
  RemoveTemporary();
  if (m_folder >= 0) close(m_folder);
  m_folder = -1;
  m_name.clear();
}

}  // namespace rt
