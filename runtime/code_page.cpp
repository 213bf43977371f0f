#include "runtime/code_page.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>


namespace rt {
namespace {

// "CP932" rather than "SHIFT_JIS": only the former has the vendor rows (①, 髙) and maps
// "～" to 0x81 0x60 as the files' own code page does.
constexpr const char* kCodePage = "CP932";

class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(m_cd);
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
      const std::size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      in.remove_prefix(in.size() - inLeft);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
        m_incomplete = error == EINVAL;
        return false;
      }
    }
    return true;
  }

  // After Convert stopped: whether the input ended inside a character (rather than at a
  // byte that starts none).
  bool StoppedIncomplete() const { return m_incomplete; }
  void Reset() {
    if (Ok()) iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    m_incomplete = false;
  }
  bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

 private:
  iconv_t m_cd;
  bool m_incomplete = false;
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

// The code page's characters in UTF-8, learnt from iconv once, so that reading keeps the
// converter's own mapping while it looks each character up instead of calling it.
struct DecodeTable {
  static constexpr std::size_t kMaxCharacter = 8;
  struct Character {
    char bytes[kMaxCharacter - 1] = {};
    std::uint8_t size = 0;  // 0: no character
  };
  Character none;
  std::array<Character, 256> single;         // the byte on its own, when it is a character
  std::array<std::int16_t, 256> leadRow{};   // -1, or the row of pairs of a lead byte
  std::vector<Character> pairs;               // by row, then by the second byte
  bool asciiIsItself = false;                 // every byte below 0x80 is its own character

  const Character& Pair(unsigned char lead, unsigned char trail) const {
    return pairs[static_cast<std::size_t>(leadRow[lead]) * 256 + trail];
  }
};

// The character `bytes` make as a whole; none when iconv takes them for less or more than
// one character, or gives more than a table entry holds.
DecodeTable::Character Learn(Converter& converter, std::string_view bytes, bool& incomplete) {
  std::string out;
  std::string_view in = bytes;
  const bool whole = converter.Convert(in, out);
  incomplete = !whole && converter.StoppedIncomplete();
  converter.Reset();
  DecodeTable::Character c;
  if (!whole || out.empty() || out.size() >= DecodeTable::kMaxCharacter) return c;
  if (Utf8CharLength(out) != out.size()) return c;
  c.size = static_cast<std::uint8_t>(out.size());
  std::copy(out.begin(), out.end(), c.bytes);
  return c;
}

DecodeTable BuildDecodeTable() {
  DecodeTable table;
  table.leadRow.fill(-1);
  Converter converter("UTF-8", kCodePage);
  if (!converter.Ok()) {
    // No code page module: ASCII passes through, every other byte is "?".
    for (int b = 0; b < 0x80; ++b) table.single[b] = {{static_cast<char>(b)}, 1};
    return table;
  }
  for (int b = 0; b < 256; ++b) {
    bool incomplete = false;
    const char byte = static_cast<char>(b);
    table.single[b] = Learn(converter, std::string_view(&byte, 1), incomplete);
    if (!incomplete) continue;
    table.leadRow[b] = static_cast<std::int16_t>(table.pairs.size() / 256);
    for (int trail = 0; trail < 256; ++trail) {
      const char pair[2] = {byte, static_cast<char>(trail)};
      table.pairs.push_back(Learn(converter, std::string_view(pair, 2), incomplete));
    }
  }
  table.asciiIsItself = true;
  for (int b = 0; b < 0x80; ++b) {
    const DecodeTable::Character& c = table.single[b];
    table.asciiIsItself = table.asciiIsItself && table.leadRow[b] < 0 && (c.size == 0 || (c.size == 1 && c.bytes[0] == b));
  }
  return table;
}

const DecodeTable& TheDecodeTable() {
  static const DecodeTable table = BuildDecodeTable();
  return table;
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
  const DecodeTable& table = TheDecodeTable();
  // The next piece of the text as UTF-8, and the bytes it takes: a run of ASCII, which is
  // UTF-8 as it stands, or one character, or "?" for a byte that starts none.
  const auto pieceAt = [&](std::size_t at, std::size_t& taken) -> std::string_view {
    if (table.asciiIsItself) {
      std::size_t end = at;
      while (end < cp932.size() && static_cast<unsigned char>(cp932[end]) < 0x80) ++end;
      if (end > at) {
        taken = end - at;
        return cp932.substr(at, taken);
      }
    }
    const auto lead = static_cast<unsigned char>(cp932[at]);
    const bool pair = table.leadRow[lead] >= 0;
    const DecodeTable::Character& c =
        !pair ? table.single[lead]
              : at + 1 < cp932.size() ? table.Pair(lead, static_cast<unsigned char>(cp932[at + 1])) : table.none;
    if (c.size == 0) {
      taken = 1;
      return lead < 0x80 ? cp932.substr(at, 1) : std::string_view("?");
    }
    taken = pair ? 2 : 1;
    return {c.bytes, c.size};
  };
  // Measured first, so that only the bytes written are ever touched: a long memo's text
  // is written once into memory of its own size.
  std::size_t length = 0;
  for (std::size_t at = 0, taken = 0; at < cp932.size(); at += taken) length += pieceAt(at, taken).size();
  std::string out(length, '\0');
  char* next = out.data();
  for (std::size_t at = 0, taken = 0; at < cp932.size(); at += taken) {
    const std::string_view c = pieceAt(at, taken);
    std::memcpy(next, c.data(), c.size());
    next += c.size();
  }
  return out;
}

std::string ReplaceNonCp932Characters(std::string_view utf8) {
  return Cp932ToUtf8(Utf8ToCp932(utf8));
}

}  // namespace rt
