#include "runtime/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "runtime/posix/save_temporaries.h"
#include "runtime/recovery_copy_files.h"

namespace rt {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  const passwd* user = getpwuid(geteuid());
  return user != nullptr && user->pw_dir != nullptr && *user->pw_dir == '/' ? user->pw_dir : "";
}

// Makes folder and the folders above it that are missing, each 0700 as the cache folders of
// a user are made.
SaveStatus MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return SaveStatus::SystemError(errno);
    if (slash == std::string::npos) return {};
  }
}

// Writes bytes to a new file of folder, locked, flushed to the disk, open as fd; hidden gets
// its name where the file system has no unnamed files.
SaveStatus WriteUnnamed(int folder, std::string_view bytes, int& fd, std::string& hidden) {
  fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    hidden = TemporaryName();
    fd = openat(folder, hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) hidden.clear();
  }
  if (fd < 0) return SaveStatus::SystemError(errno);
  flock(fd, LOCK_EX);
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return SaveStatus::SystemError(put < 0 ? errno : EIO);
    at += static_cast<std::size_t>(put);
  }
  return fsync(fd) == 0 ? SaveStatus() : SaveStatus::SystemError(errno);
}

}  // namespace

std::string RecoveryFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // The folder rules count only an absolute path.
  if (cache != nullptr && *cache == '/') return std::string(cache) + "/" + kRecoveryFolderName;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.cache/" + kRecoveryFolderName;
}

// The copy is written unnamed, or under a hidden name that the start does not list.
SaveStatus WriteRecoveryCopy(const std::string& folder, const std::string& fileName,
                             std::string_view bytes, int& fd, std::string& name) {
  if (const SaveStatus made = MakeFolders(folder); !made) return made;
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return SaveStatus::SystemError(errno);
  RemoveStaleTemporaries(folderFd);
  std::string hidden;
  const SaveStatus kept = WriteUnnamed(folderFd, bytes, fd, hidden);
  int linked = -1;
  while (kept && linked != 0) {
    name = RecoveryCopyName(fileName, FreshLetters());
    linked = hidden.empty() ? LinkUnnamed(fd, folderFd, name)
                            : linkat(folderFd, hidden.c_str(), folderFd, name.c_str(), 0);
    if (linked != 0 && errno != EEXIST) break;
  }
  const SaveStatus named = !kept         ? kept
                           : linked == 0 ? SaveStatus()
                                         : SaveStatus::SystemError(errno);
  if (!hidden.empty()) unlinkat(folderFd, hidden.c_str(), 0);
  if (named) fsync(folderFd);
  close(folderFd);
  return named;
}

void CloseRecoveryCopy(int fd) {
  if (fd >= 0) close(fd);
}

void RemoveRecoveryCopy(int fd, const std::string& path) {
  if (!path.empty()) unlink(path.c_str());
  if (fd >= 0) close(fd);
}

std::vector<std::string> FindRecoveryCopies() {
  std::vector<std::string> copies;
  const std::string folder = RecoveryFolder();
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (dir == nullptr) return copies;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // ".", ".." and copies still being written
    const std::string path = folder + "/" + entry->d_name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // A copy that a save in progress holds is locked.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_SH | LOCK_NB) == 0) {
      copies.push_back(path);
    }
    close(fd);
  }
  closedir(dir);
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace rt
