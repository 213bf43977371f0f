#include "runtime/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {
namespace {

int OpenUnnamed(int folder, int flags, mode_t mode) { return openat(folder, ".", O_TMPFILE | flags, mode); }

}  // namespace

const SafeSaveCalls kSystemSafeSaveCalls = {::write, ::fsync, ::close, ::renameat, OpenUnnamed};
SafeSaveCalls g_safeSaveCalls = kSystemSafeSaveCalls;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The file that writing through path would land in: symbolic links are followed to their
// final target, which need not exist yet. False for a loop or an unreadable link.
bool ResolveLinks(std::string path, std::string& target) {
  for (int i = 0; i <= kMaxLinks; ++i) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::vector<char> buffer(256);
    ssize_t length;
    while ((length = readlink(path.c_str(), buffer.data(), buffer.size())) >= 0 &&
           static_cast<std::size_t>(length) == buffer.size()) {
      buffer.resize(buffer.size() * 2);
    }
    if (length <= 0) return false;
    std::string link(buffer.data(), static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : Join(FolderOf(path), link);
  }
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A fresh temporary name; another save that happens to pick the same one is seen as EEXIST.
std::string TemporaryName() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[8] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 4));
  }
  std::string name(kSaveTemporaryPrefix);
  for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

// Errors that say this user may not make or rename a file in the folder, while the target
// itself may still be written.
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = g_safeSaveCalls.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Everything the descriptor holds from offset 0. False on a read error.
bool ReadAll(int fd, std::string& bytes) {
  bytes.clear();
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
    at += got;
  }
}

// A temporary file whose save was killed: no live save holds its lock. Files of other users
// cannot be opened and stay; so do names that are not regular files.
void RemoveStaleTemporaries(int folder) {
  const int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = fdopendir(listFd);
  if (dir == nullptr) {
    close(listFd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, kSaveTemporaryPrefix.size()) != kSaveTemporaryPrefix) continue;
    const int fd = openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened, named;
    // The name must still be the file that was locked, not a new save's that took it since.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      unlinkat(folder, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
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

bool SafeSaveFile::Open(const std::string& path) {
  Abandon();
  std::string target;
  if (path.empty() || !ResolveLinks(path, target)) return false;
  const std::string name = NameOf(target);
  if (name.empty() || name == "." || name == "..") return false;
  // Everything from here on is relative to the folder, so that only the folder's own path
  // and never a longer temporary one has to fit the system's path limit.
  const int folder = open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  folder_ = folder;
  name_ = name;

  // Renaming would replace even a read-only file or a folder's entry that writing in place
  // could not touch, so everything that would stop an in-place write is checked first.
  struct stat st;
  const bool exists = fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  const bool writable = exists && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 &&  // also for the superuser
                        faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) == 0;
  if ((exists && !writable) || (!exists && errno != ENOENT)) {
    Abandon();
    return false;
  }
  // Replacing one name of a file with several would part it from the others.
  if (exists && st.st_nlink > 1) return OpenInPlace();
  if (OpenTemporary(exists, st)) return true;
  if (exists && IsRefusal(errno)) return OpenInPlace();
  Abandon();
  return false;
}

bool SafeSaveFile::OpenTemporary(bool exists, const struct ::stat& target) {
  RemoveStaleTemporaries(folder_);
  int fd = g_safeSaveCalls.openUnnamed(folder_, O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a named one, locked at once so that no other save takes it for
    // the leftover of a killed one.
    do {
      temporary_ = TemporaryName();
      fd = openat(folder_, temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) temporary_.clear();
  }
  if (fd < 0) return false;
  fd_ = fd;
  flock(fd_, LOCK_EX);
  if (exists && fchown(fd_, target.st_uid, target.st_gid) != 0) {
    // Only the superuser can give the file to another owner; others keep their own.
  }
  if (fchmod(fd_, exists ? (target.st_mode & 07777) : NewFileMode()) != 0) {
    const int error = errno;
    RemoveTemporary();
    errno = error;
    return false;
  }
  return true;
}

bool SafeSaveFile::OpenInPlace() {
  const int fd = openat(folder_, name_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    Abandon();
    return false;
  }
  fd_ = fd;
  inPlace_ = true;
  return true;
}

bool SafeSaveFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (inPlace_) {
    try {
      pending_.append(bytes);
      return true;
    } catch (const std::bad_alloc&) {
      Abandon();
      return false;
    }
  }
  if (WriteAll(fd_, bytes)) return true;
  Abandon();
  return false;
}

// Gives the unnamed file its hidden name: through its /proc entry, or by its descriptor
// where /proc is missing and the process may link by descriptor.
bool SafeSaveFile::LinkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (;;) {
    temporary_ = TemporaryName();
    int linked = linkat(AT_FDCWD, self.c_str(), folder_, temporary_.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) linked = linkat(fd_, "", folder_, temporary_.c_str(), AT_EMPTY_PATH);
    if (linked == 0) return true;
    if (errno != EEXIST) {
      temporary_.clear();
      return false;
    }
  }
}

bool SafeSaveFile::Commit() {
  if (fd_ < 0) return false;
  if (inPlace_) {
    const bool saved = CommitInPlace(pending_);
    Abandon();
    return saved;
  }
  if (g_safeSaveCalls.fsync(fd_) != 0 || (temporary_.empty() && !LinkUnnamed())) {
    Abandon();
    return false;
  }
  // A second descriptor keeps the lock past the close, whose result is checked before the
  // rename (a network file system reports write errors only there).
  const int lock = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  const int fd = fd_;
  fd_ = -1;  // closed below whatever close reports
  bool saved = g_safeSaveCalls.close(fd) == 0 &&
               g_safeSaveCalls.renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0;
  if (saved) {
    temporary_.clear();
    SyncFolder(folder_);
  } else if (IsRefusal(errno)) {
    // A sticky folder lets the user make files but not replace another's: the target is
    // then written in place, when it may be.
    struct stat st;
    std::string bytes;
    saved = fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) == 0 && ReadTemporary(bytes);
    RemoveTemporary();
    saved = saved && CommitInPlace(bytes);
  }
  if (lock >= 0) close(lock);
  Abandon();
  return saved;
}

bool SafeSaveFile::ReadTemporary(std::string& bytes) {
  const int fd = openat(folder_, temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool read = false;
  try {
    read = ReadAll(fd, bytes);
  } catch (const std::bad_alloc&) {
  }
  close(fd);
  return read;
}

// Keeps the old bytes, writes the new ones over them from the start and cuts the file to
// their size; if any step fails, the old bytes go back and the file keeps its old size.
bool SafeSaveFile::CommitInPlace(std::string_view bytes) {
  const int fd = fd_ >= 0 ? fd_ : openat(folder_, name_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (fd_ < 0) fd_ = fd;  // closed by Abandon
  std::string old;
  struct stat st;
  try {
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, old)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
      ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && g_safeSaveCalls.fsync(fd) == 0) {
    return true;
  }
  const int error = errno;
  bool back = true;
  for (std::size_t at = 0; back && at < old.size();) {
    const ssize_t put = pwrite(fd, old.data() + at, old.size() - at, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    back = put > 0;
    if (back) at += static_cast<std::size_t>(put);
  }
  if (ftruncate(fd, static_cast<off_t>(old.size())) == 0) fsync(fd);
  errno = error;
  return false;
}

void SafeSaveFile::RemoveTemporary() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty() && folder_ >= 0) unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
}

void SafeSaveFile::Abandon() {
  RemoveTemporary();  // in place nothing has been written before Commit
  inPlace_ = false;
  pending_.clear();
  pending_.shrink_to_fit();
  if (folder_ >= 0) close(folder_);
  folder_ = -1;
  name_.clear();
}

}  // namespace rt
