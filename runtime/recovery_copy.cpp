// What a recovery copy is on every system: its name, and the order of its steps; each system's
// calls stand in runtime/recovery_copy_files.h.

#include "runtime/recovery_copy.h"

#include <cerrno>

#include "runtime/recovery_copy_files.h"

namespace rt {
namespace {

constexpr std::size_t kMaxStemBytes = 200;  // the letters and the extension still fit a name

}  // namespace

std::string RecoveryCopyName(const std::string& fileName, const std::string& letters) {
  const std::size_t dot = fileName.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0 && fileName.size() - dot <= 16;
  const std::string stem = fileName.substr(0, hasExtension ? dot : std::string::npos);
  const std::string extension = hasExtension ? fileName.substr(dot) : "";
  return stem.substr(0, kMaxStemBytes) + "." + letters + extension;
}

RecoveryCopy::~RecoveryCopy() { CloseRecoveryCopy(m_fd); }

// The copy is written where the start does not look and is named only once it is whole on the
// disk, so that a kill while it is written leaves no half copy to be taken for the old build.
SaveStatus RecoveryCopy::Keep(const std::string& fileName, std::string_view bytes) {
  Remove();
  const std::string folder = RecoveryFolder();
  if (folder.empty()) return SaveStatus::SystemError(ENOENT);
  std::string name;
  const SaveStatus kept = WriteRecoveryCopy(folder, fileName, bytes, m_fd, name);
  if (!kept) {
    Remove();
    return kept;
  }
  m_path = folder + kPathSeparator + name;
  return kept;
}

void RecoveryCopy::Remove() {
  RemoveRecoveryCopy(m_fd, m_path);
  m_fd = -1;
  m_path.clear();
}

}  // namespace rt
