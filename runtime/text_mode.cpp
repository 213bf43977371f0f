#include "runtime/text_mode.h"

#include <cstring>
#include <utility>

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

std::string FromTextMode(std::string disk) {
  // In place: the text is never longer than what is read.
  char* next = disk.data();
  const char* const end = disk.data() + disk.size();
  for (const char* at = disk.data(); at != end;) {
    const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(end - at));
    const char* const stop = cr ? static_cast<const char*>(cr) : end;
    std::memmove(next, at, static_cast<std::size_t>(stop - at));
    next += stop - at;
    if (stop == end) break;
    // A CR before an LF is dropped; one on its own stays.
    if (stop + 1 == end || stop[1] != '\n') *next++ = '\r';
    at = stop + 1;
  }
  disk.resize(static_cast<std::size_t>(next - disk.data()));
  return disk;
}

}  // namespace rt
