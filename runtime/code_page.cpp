#include "runtime/code_page.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "runtime/cp932_table.h"

namespace rt {
namespace {

// The table's row of pairs that each byte starts, or -1.
constexpr std::array<std::int8_t, 256> kPairRowOf = [] {
  std::array<std::int8_t, 256> rows{};
  rows.fill(-1);
  for (std::size_t i = 0; i < std::size(cp932::kPairRows); ++i) {
    rows[cp932::kPairRows[i].lead] = static_cast<std::int8_t>(i);
  }
  return rows;
}();
static_assert(std::size(cp932::kPairRows) <= 127, "rows are numbered in an int8_t");

// The code each character of the first 65,536 is written with, or kNone.
constexpr std::array<std::uint16_t, 0x10000> kCodeOf = [] {
  std::array<std::uint16_t, 0x10000> codes{};
  codes.fill(cp932::kNone);
  const auto take = [&](std::uint16_t c, unsigned code) {
    if (c != cp932::kNone && codes[c] == cp932::kNone) codes[c] = static_cast<std::uint16_t>(code);
  };
  for (unsigned b = 0; b < 256; ++b) take(cp932::kSingleBytes[b], b);
  for (const cp932::PairRow& row : cp932::kPairRows) {
    for (unsigned i = 0; i < std::size(row.characters); ++i) {
      take(row.characters[i], row.lead * 256u + cp932::kFirstTrail + i);
    }
  }
  for (const cp932::Code& c : cp932::kWrittenOtherwise) codes[c.character] = c.code;
  return codes;
}();

// ASCII runs are copied as they stand, both ways.
constexpr bool AsciiIsItself() {
  for (unsigned b = 0; b < 0x80; ++b) {
    if (cp932::kSingleBytes[b] != b || kPairRowOf[b] >= 0 || kCodeOf[b] != b) return false;
  }
  return true;
}
static_assert(AsciiIsItself());

// What the bytes at `at` read as, and how many they take: a character, or kNone for a byte
// that starts none (also a lead byte at the end or before a second byte that makes no pair).
std::uint16_t CharacterAt(std::string_view text, std::size_t at, std::size_t& taken) {
  const auto lead = static_cast<unsigned char>(text[at]);
  taken = 1;
  const int row = kPairRowOf[lead];
  if (row < 0) return cp932::kSingleBytes[lead];
  if (at + 1 == text.size()) return cp932::kNone;
  const auto trail = static_cast<unsigned char>(text[at + 1]);
  if (trail < cp932::kFirstTrail || trail > cp932::kLastTrail) return cp932::kNone;
  const std::uint16_t c = cp932::kPairRows[row].characters[trail - cp932::kFirstTrail];
  if (c != cp932::kNone) taken = 2;
  return c;
}

// The character's UTF-8 bytes (at most three: the table holds only the first 65,536).
std::size_t EncodeUtf8(std::uint16_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// Length of the valid UTF-8 character at the start of s, with its code in code, or 0 when
// s does not start with one.
std::size_t DecodeUtf8(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  code = lead;
  if (lead < 0x80) return 1;
  std::size_t length;
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::size_t AsciiRunLength(std::string_view s, std::size_t at) {
  std::size_t end = at;
  // Eight bytes at a time first: a long memo is mostly ASCII.
  for (std::uint64_t word = 0; s.size() - end >= sizeof word; end += sizeof word) {
    std::memcpy(&word, s.data() + end, sizeof word);
    if (word & 0x8080808080808080u) break;
  }
  while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80) ++end;
  return end - at;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8, bool* representable) {
  std::string out;
  out.reserve(utf8.size());
  bool clean = true;
  while (!utf8.empty()) {
    if (const std::size_t ascii = AsciiRunLength(utf8, 0)) {
      out.append(utf8.substr(0, ascii));
      utf8.remove_prefix(ascii);
      continue;
    }
    // One "?" per character, so that an emoji of four bytes is one visible mark, and one
    // for each byte that is not part of a valid character.
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8, c);
    utf8.remove_prefix(length == 0 ? 1 : length);
    // Tag characters only mark up the character before them, and iconv leaves them out.
    if (length != 0 && c >= cp932::kFirstDropped && c <= cp932::kLastDropped) continue;
    const std::uint16_t code = length != 0 && c < kCodeOf.size() ? kCodeOf[c] : cp932::kNone;
    if (code == cp932::kNone) {
      out += '?';
      clean = false;
    } else if (code < 0x100) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
  }
  if (representable) *representable = clean;
  return out;
}

std::string Cp932ToUtf8(std::string_view text) {
  // A bad byte becomes "?" rather than U+FFFD: the memo stays text that a build file can hold,
  // so saving a loaded memo again writes exactly what the memo box shows. Only the one byte
  // is skipped, so a lead byte followed by a line end or an ASCII letter keeps that character.
  // The next piece of the text as UTF-8 in buffer, and the bytes it takes: a run of ASCII,
  // which is UTF-8 as it stands, or one character, or "?" for a byte that starts none.
  const auto pieceAt = [&](std::size_t at, std::size_t& taken, char* buffer) -> std::string_view {
    if (const std::size_t ascii = AsciiRunLength(text, at)) {
      taken = ascii;
      return text.substr(at, ascii);
    }
    const std::uint16_t c = CharacterAt(text, at, taken);
    if (c == cp932::kNone) return "?";
    return {buffer, EncodeUtf8(c, buffer)};
  };
  // Measured first, so that only the bytes written are ever touched: a long memo's text
  // is written once into memory of its own size.
  char buffer[3];
  std::size_t length = 0;
  for (std::size_t at = 0, taken = 0; at < text.size(); at += taken) {
    length += pieceAt(at, taken, buffer).size();
  }
  std::string out(length, '\0');
  char* next = out.data();
  for (std::size_t at = 0, taken = 0; at < text.size(); at += taken) {
    const std::string_view piece = pieceAt(at, taken, buffer);
    std::memcpy(next, piece.data(), piece.size());
    next += piece.size();
  }
  return out;
}

std::string ReplaceNonCp932Characters(std::string_view utf8) {
  return Cp932ToUtf8(Utf8ToCp932(utf8));
}

}  // namespace rt
