#include "platform/runtime/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {

const SafeSaveCalls kSystemSafeSaveCalls = {::write, ::fsync, ::close, ::rename};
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

// Makes the rename itself durable. A failure here cannot undo the save, so it is not reported.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

  // Renaming would replace even a read-only file or a folder's entry that writing in place
  // could not touch, so everything that would stop an in-place write is checked first.
  struct stat st;
  const bool exists = lstat(target.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) return false;      // a folder, device or pipe in the file's place
    if ((st.st_mode & 0222) == 0) return false;  // read-only, also for the superuser
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  const std::string folder = FolderOf(target);
  struct stat folderStat;
  if (stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;

  // A unique name, so that a temporary file left by a killed save is never in the way.
  std::string temporary = Join(folder, ".tarnwick2-save-XXXXXX");
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (exists && fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the superuser can give the file to another owner; others keep their own.
  }
  if (fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) != 0) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  fd_ = fd;
  target_ = target;
  temporary_ = temporary;
  return true;
}

bool SafeSaveFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = g_safeSaveCalls.write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Abandon();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SafeSaveFile::Commit() {
  if (fd_ < 0) return false;
  if (g_safeSaveCalls.fsync(fd_) != 0) {
    Abandon();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;  // closed below whatever close reports
  const bool saved = g_safeSaveCalls.close(fd) == 0 &&
                     g_safeSaveCalls.rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!saved) {
    Abandon();
    return false;
  }
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void SafeSaveFile::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace rt
