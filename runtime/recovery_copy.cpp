#include "runtime/recovery_copy.h"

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

}  // namespace rt
