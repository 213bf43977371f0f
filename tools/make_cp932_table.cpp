// Writes runtime/cp932_table.h: code page 932 as glibc's iconv "CP932" reads and writes it,
// so that the program converts the same bytes on every system without iconv. Run by hand
// when the table is to be learnt again:
//     cmake --build build --target cp932_table
// It stops with a message, and writes nothing, when iconv gives something the table's shape
// cannot hold (a character outside the first 65,536, a byte read as more than a character).

#include <iconv.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kNone = 0xFFFF;  // no character: a noncharacter, which no code holds
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "make_cp932_table: " << why << "\n";
  std::exit(1);
}

class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    if (m_cd == reinterpret_cast<iconv_t>(-1))
      Fail(std::string("no converter ") + from + " to " + to);
  }
  ~Converter() { iconv_close(m_cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // All of in converted, or nothing; incomplete tells whether in ended inside a character.
  std::optional<std::string> Convert(const std::string& in, bool* incomplete = nullptr) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[16];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (incomplete) *incomplete = result == static_cast<std::size_t>(-1) && errno == EINVAL;
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(outPtr - buffer));
  }

 private:
  iconv_t m_cd;
};

std::string Utf32Bytes(std::uint32_t c) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(c >> (8 * i));
  return s;
}

// The one character bytes read as, or kNone.
std::uint32_t ReadCharacter(Converter& toUtf32, const std::string& bytes, bool* incomplete) {
  const std::optional<std::string> out = toUtf32.Convert(bytes, incomplete);
  if (!out) return kNone;
  if (out->size() != 4) Fail("bytes read as more than one character");
  std::uint32_t c = 0;
  for (int i = 3; i >= 0; --i)
    c = (c << 8) | static_cast<unsigned char>((*out)[static_cast<std::size_t>(i)]);
  if (c >= kNone) Fail("a character outside the first 65,536");
  return c;
}

std::string Hex(std::uint32_t n, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, n);
  return text;
}

struct Tables {
  std::vector<std::uint32_t> single = std::vector<std::uint32_t>(256, kNone);
  std::map<int, std::vector<std::uint32_t>> pairRows;  // lead byte: characters by trail byte
  std::map<std::uint32_t, std::uint32_t> writable;     // character: its code
  std::uint32_t droppedFirst = 1, droppedLast = 0;     // written as nothing
  int pairCount = 0;
};

Tables Learn() {
  Tables t;
  Converter toUtf32("UTF-32LE", "CP932");
  for (int lead = 0; lead < 256; ++lead) {
    bool incomplete = false;
    t.single[static_cast<std::size_t>(lead)] =
        ReadCharacter(toUtf32, std::string(1, static_cast<char>(lead)), &incomplete);
    // A byte that starts a pair also reads as "?" when the pair is not one, so a lead byte
    // whose pairs are all bad is a byte without a character, and needs no row.
    std::vector<std::uint32_t> row(kLastTrail - kFirstTrail + 1, kNone);
    bool any = false;
    for (int trail = 0; trail < 256 && incomplete; ++trail) {
      const std::uint32_t c =
          ReadCharacter(toUtf32, {static_cast<char>(lead), static_cast<char>(trail)}, nullptr);
      if (c == kNone) continue;
      if (trail < kFirstTrail || trail > kLastTrail)
        Fail("a pair's second byte outside 0x40 to 0xFC");
      row[static_cast<std::size_t>(trail - kFirstTrail)] = c;
      any = true;
      ++t.pairCount;
    }
    if (any) t.pairRows[lead] = row;
  }
  Converter fromUtf32("CP932", "UTF-32LE");
  for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::optional<std::string> out = fromUtf32.Convert(Utf32Bytes(c));
    if (!out) continue;
    if (out->empty()) {
      // iconv passes over a few characters without a word; they must stand in one run.
      if (t.droppedLast + 1 != c && t.droppedFirst <= t.droppedLast)
        Fail("dropped characters apart");
      if (t.droppedFirst > t.droppedLast) t.droppedFirst = c;
      t.droppedLast = c;
      continue;
    }
    if (out->size() > 2) Fail("a character written as " + std::to_string(out->size()) + " bytes");
    if (c >= kNone) Fail("a writable character outside the first 65,536");
    std::uint32_t code = 0;
    for (const char b : *out) code = (code << 8) | static_cast<unsigned char>(b);
    t.writable[c] = code;
  }
  return t;
}

// The code that the table's readers take for c: the first, in byte order, that reads as c.
std::map<std::uint32_t, std::uint32_t> FirstCodes(const Tables& t) {
  std::map<std::uint32_t, std::uint32_t> first;
  for (std::uint32_t b = 0; b < 256; ++b) first.emplace(t.single[b], b);
  for (const auto& [lead, row] : t.pairRows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      first.emplace(row[i], static_cast<std::uint32_t>(lead) * 256 + kFirstTrail +
                                static_cast<std::uint32_t>(i));
    }
  }
  first.erase(kNone);
  return first;
}

// Numbers, separated by commas, in lines within 100 columns.
void WriteNumbers(std::ostream& out, const std::vector<std::string>& numbers,
                  const std::string& indent) {
  std::string line;
  for (const std::string& n : numbers) {
    if (!line.empty() && line.size() + 1 + n.size() + 1 > 100) {
      out << line << "\n";
      line.clear();
    }
    line += (line.empty() ? indent : " ") + n + ",";
  }
  if (!line.empty()) out << line << "\n";
}

std::string Source(const Tables& t) {
  std::ostringstream out;
  out << R"(#pragma once
// Code page 932 as glibc's iconv "CP932" reads and writes it, learnt once by
// tools/make_cp932_table.cpp (cmake --build build --target cp932_table) and not edited by hand:
// )" << t.pairCount
      << " byte pairs and " << t.writable.size() << R"( writable characters.

#include <cstdint>

namespace rt::cp932 {

// No character, or no code: a noncharacter, and no byte pair, since 0xFF starts none.
inline constexpr std::uint16_t kNone = )"
      << Hex(kNone, 4) << R"(;

// What each byte reads as on its own; kNone also for the bytes that start a pair.
inline constexpr std::uint16_t kSingleBytes[256] = {
)";
  std::vector<std::string> numbers;
  for (const std::uint32_t c : t.single) numbers.push_back(Hex(c, 4));
  WriteNumbers(out, numbers, "    ");
  out << R"(};

// The pairs: for each byte that starts one, what it reads as with each second byte from
// kFirstTrail to kLastTrail. A pair that is none reads as "?" for its first byte, and its
// second byte is read again on its own.
inline constexpr int kFirstTrail = )"
      << Hex(kFirstTrail, 2) << R"(;
inline constexpr int kLastTrail = )"
      << Hex(kLastTrail, 2) << R"(;
struct PairRow {
  std::uint8_t lead;
  std::uint16_t characters[kLastTrail - kFirstTrail + 1];
};
inline constexpr PairRow kPairRows[] = {
)";
  for (const auto& [lead, row] : t.pairRows) {
    out << "    {" << Hex(static_cast<std::uint32_t>(lead), 2) << ",\n     {\n";
    numbers.clear();
    for (const std::uint32_t c : row) numbers.push_back(Hex(c, 4));
    WriteNumbers(out, numbers, "         ");
    out << "     }},\n";
  }
  out << R"(};

// A character is written with the first code, in byte order, that reads as it: one byte, or
// the first byte times 256 plus the second. These characters are written otherwise, in
// ascending order, with their code (kNone: not at all); those that no code reads as come
// back as another character.
struct Code {
  std::uint16_t character;
  std::uint16_t code;
};
inline constexpr Code kWrittenOtherwise[] = {
)";
  numbers.clear();
  const std::map<std::uint32_t, std::uint32_t> first = FirstCodes(t);
  for (std::uint32_t c = 0; c < kNone; ++c) {
    const auto written = t.writable.find(c);
    const std::uint32_t code = written == t.writable.end() ? kNone : written->second;
    const auto read = first.find(c);
    if (code != (read == first.end() ? kNone : read->second))
      numbers.push_back("{" + Hex(c, 4) + ", " + Hex(code, 4) + "}");
  }
  WriteNumbers(out, numbers, "    ");
  out << R"(};

// Characters that are written as nothing at all, and count as written.
inline constexpr char32_t kFirstDropped = )"
      << Hex(t.droppedFirst, 5) << R"(;
inline constexpr char32_t kLastDropped = )"
      << Hex(t.droppedLast, 5) << R"(;

}  // namespace rt::cp932
)";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: make_cp932_table OUTPUT");
  const std::string source = Source(Learn());
  std::ofstream file(argv[1], std::ios::binary);
  if (!(file << source) || !file.flush()) Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
