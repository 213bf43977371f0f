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
  std::string text(disk.size(), '\0');
  char* next = text.data();
  while (!disk.empty()) {
    const void* cr = std::memchr(disk.data(), '\r', disk.size());
    const std::size_t length = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - disk.data()) : disk.size();
    std::memcpy(next, disk.data(), length);
    next += length;
    disk.remove_prefix(length);
    if (disk.empty()) break;
    // A CR before an LF is dropped; one on its own stays.
    if (disk.size() < 2 || disk[1] != '\n') *next++ = '\r';
    disk.remove_prefix(1);
  }
  text.resize(static_cast<std::size_t>(next - text.data()));
  return text;
}

}  // namespace rt
