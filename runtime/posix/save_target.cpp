#include "runtime/save_target.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

namespace rt {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

std::string Join(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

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

SaveStatus ResolveLinks(std::string path, std::string& target) {
  for (int i = 0; i <= kMaxLinks; ++i) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return {};
    }
    std::vector<char> buffer(256);
    ssize_t length;
    while ((length = readlink(path.c_str(), buffer.data(), buffer.size())) >= 0 &&
           static_cast<std::size_t>(length) == buffer.size()) {
      buffer.resize(buffer.size() * 2);
    }
    if (length < 0) return SaveStatus::SystemError(errno);
    if (length == 0) return SaveStatus::SystemError(ENOENT);
    std::string link(buffer.data(), static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : Join(FolderOf(path), link);
  }
  return SaveStatus::SystemError(ELOOP);
}

}  // namespace rt
