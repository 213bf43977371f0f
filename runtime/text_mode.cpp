#include "runtime/text_mode.h"

#include <cstring>

namespace rt {

std::string ToTextMode(std::string_view text) {
  std::string disk;
  disk.reserve(text.size() + text.size() / 8);
  while (!text.empty()) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) break;
    const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    disk.append(text.data(), length);
    disk += "\r\n";
    text.remove_prefix(length + 1);
  }
  disk.append(text);
  return disk;
}

}  // namespace rt
