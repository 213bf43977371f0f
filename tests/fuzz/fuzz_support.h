#pragma once
// What the fuzz targets share: a failed check that libFuzzer reports as a crash with its
// input, the file a reader reads, and plain reference versions of the rules being checked.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

// Stops the run on a broken rule; libFuzzer saves the input that broke it.
#define FUZZ_REQUIRE(condition)                                                     \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace fuzz {

inline std::string_view Bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A file in memory with the given bytes, under a path the program's reader opens like any
// other. The same file is refilled for every input.
inline std::string FileWith(std::string_view bytes) {
  static const int fd = memfd_create("build", MFD_CLOEXEC);
  FUZZ_REQUIRE(fd >= 0);
  FUZZ_REQUIRE(ftruncate(fd, 0) == 0);
  FUZZ_REQUIRE(pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
  return "/proc/self/fd/" + std::to_string(fd);
}

// Text mode as a plain loop: CR LF becomes LF, every other CR stays.
inline std::string TextMode(std::string_view disk) {
  std::string text;
  for (std::size_t i = 0; i < disk.size(); ++i) {
    if (!(disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n')) text += disk[i];
  }
  return text;
}

inline bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// atof as the C library reads a decimal number, through strtod: the text up to its first NUL,
// where a hexadecimal form or the words inf and nan count only as far as a decimal reading
// goes ("0x10" is the 0 before the x, "inf" is no number).
inline double ReferenceAtof(std::string_view text) {
  std::string copy(text.substr(0, text.find('\0')));
  std::size_t at = 0;
  while (at < copy.size() && IsCSpace(copy[at])) ++at;
  std::size_t digits = at + (at < copy.size() && (copy[at] == '+' || copy[at] == '-'));
  if (digits < copy.size()) {
    const char c = copy[digits];
    if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return 0.0;
    if (c == '0' && digits + 1 < copy.size() && (copy[digits + 1] == 'x' || copy[digits + 1] == 'X')) {
      copy.resize(digits + 1);  // strtod would read the hexadecimal number
    }
  }
  return std::strtod(copy.c_str(), nullptr);
}

// The same float, NaN included.
// A number as the record stores it: rounded to single precision, and beyond the float range
// the largest float of its sign.
inline float ReferenceStored(double read) {
  return read > FLT_MAX ? FLT_MAX : read < -FLT_MAX ? -FLT_MAX : static_cast<float>(read);
}

inline bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

inline bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length;
    unsigned min;
    if (lead < 0x80) { ++i; continue; }
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; min = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; min = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; min = 0x10000; }
    else return false;
    if (i + length > s.size()) return false;
    unsigned code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace fuzz
