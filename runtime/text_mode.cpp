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

std::string FromTextMode(std::string_view disk) {
  std::string text;
  text.reserve(disk.size());
  for (;;) {
    const std::size_t crlf = disk.find("\r\n");
    if (crlf == std::string_view::npos) break;
    text.append(disk.substr(0, crlf));  // the CR is dropped, the LF stays
    disk.remove_prefix(crlf + 1);
  }
  text.append(disk);
  return text;
}

}  // namespace rt
