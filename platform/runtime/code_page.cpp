#include "platform/runtime/code_page.h"

#include <cerrno>
#include <iconv.h>

namespace rt {
namespace {

// "CP932" rather than "SHIFT_JIS": only the former has the vendor rows (①, 髙) and maps
// "～" to 0x81 0x60 as the files' own code page does.
constexpr const char* kCodePage = "CP932";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts from in onward into out. Returns true when all input was converted; false when
  // it stopped at a byte it cannot convert, with in at that byte.
  bool Convert(std::string_view& in, std::string& out) {
    if (!Ok()) return in.empty();
    char buffer[4096];
    while (!in.empty()) {
      char* inPtr = const_cast<char*>(in.data());
      std::size_t inLeft = in.size();
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      in.remove_prefix(in.size() - inLeft);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

 private:
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

// Length of the valid UTF-8 character at the start of s, or 0 when it does not start with one.
std::size_t Utf8CharLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned int min;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; min = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; min = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; min = 0x10000; }
  else return 0;
  unsigned int code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(i)) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8, bool* representable) {
  Converter converter(kCodePage, "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  bool clean = true;
  while (!converter.Convert(utf8, out)) {
    // One "?" per character, so that an emoji of four bytes is one visible mark. (ASCII stops
    // the converter only when iconv has no code page module; it passes through then.)
    const std::size_t length = Utf8CharLength(utf8);
    const bool ascii = static_cast<unsigned char>(utf8[0]) < 0x80;
    out += ascii ? utf8[0] : '?';
    clean = clean && ascii;
    utf8.remove_prefix(length == 0 ? 1 : length);
  }
  if (representable) *representable = clean;
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  // A bad byte becomes "?" rather than U+FFFD: the memo stays text that a build file can hold,
  // so saving a loaded memo again writes exactly what the memo box shows. Only the one byte
  // is skipped, so a lead byte followed by a line end or an ASCII letter keeps that character.
  Converter converter("UTF-8", kCodePage);
  std::string out;
  out.reserve(cp932.size() + cp932.size() / 2);
  while (!converter.Convert(cp932, out)) {
    const bool ascii = static_cast<unsigned char>(cp932[0]) < 0x80;
    out += ascii ? cp932[0] : '?';
    cp932.remove_prefix(1);
  }
  return out;
}

std::string ReplaceNonCp932Characters(std::string_view utf8) {
  return Cp932ToUtf8(Utf8ToCp932(utf8));
}

}  // namespace rt
