// Writing code page 932 looks each character up in the program's own table. These tests
// hold it to what glibc's iconv "CP932" writes, for every character there is and for every
// way UTF-8 can be broken.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "runtime/code_page.h"
#include "tests/support/iconv_converter.h"

namespace {

struct Encoded {
  std::string bytes;
  bool representable = true;
  bool operator==(const Encoded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Encoded& e) {
  out << (e.representable ? "representable:" : "replaced:");
  for (const unsigned char b : e.bytes) out << ' ' << std::hex << static_cast<int>(b);
  return out;
}

// The conversion as iconv does it: a character it refuses becomes one "?", and so does each
// byte that UTF-8 itself refuses (which a UTF-8 to UTF-32 converter tells apart).
class IconvWriter {
 public:
  Encoded Encode(std::string_view in) {
    if (!m_toCp932.Ok() || !m_utf8.Ok()) return {"<no converter>", false};
    Encoded e;
    while (true) {
      m_toCp932.Convert(in, e.bytes);
      if (in.empty()) return e;
      in.remove_prefix(RefusedLength(in));
      e.bytes += '?';
      e.representable = false;
    }
  }

 private:
  // The refused character's length: the shortest start that is one whole character, else 1.
  std::size_t RefusedLength(std::string_view in) {
    for (std::size_t n = 1; n <= 4 && n <= in.size(); ++n) {
      std::string utf32;
      std::string_view start = in.substr(0, n);
      m_utf8.Convert(start, utf32);
      if (start.empty() && utf32.size() == 4) return n;
    }
    return 1;
  }

  Iconv m_toCp932{"CP932", "UTF-8"};
  Iconv m_utf8{"UTF-32LE", "UTF-8"};
};

Encoded Encode(std::string_view in) {
  Encoded e;
  e.bytes = rt::Utf8ToCp932(in, &e.representable);
  return e;
}

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(Cp932Encode, EveryCharacterIsWrittenAsIconvWritesIt) {
  IconvWriter iconv;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // Alone, and between characters that a swallowed or doubled byte would change.
    const std::string one = Utf8(c);
    const std::string inText = "a" + one + "\xE3\x81\x82z";
    ASSERT_EQ(Encode(one), iconv.Encode(one)) << "U+" << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(Encode(inText), iconv.Encode(inText)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Cp932Encode, BrokenUtf8IsWrittenAsIconvWritesIt) {
  // Each lead byte with every kind of continuation after it: none, too few, one too many,
  // overlong forms, surrogates, beyond U+10FFFF; then long random mixes of them with good
  // text, so that the runs cross the converter's buffers at every kind of byte.
  IconvWriter iconv;
  const std::string pieces[] = {"abc",
                                "\xE3\x81\x82",
                                "😀",
                                "\x80",
                                "\xBF",
                                "\xC0\xAF",
                                "\xC1\xBF",
                                "\xC2",
                                "\xDF\xBF",
                                "\xE0\x80\xAF",
                                "\xE0\xA0",
                                "\xED\xA0\x80",
                                "\xED\xBF\xBF",
                                "\xED\x9F\xBF",
                                "\xEF\xBF\xBF",
                                "\xF0\x8F\xBF\xBF",
                                "\xF4\x90\x80\x80",
                                "\xF4\x8F\xBF",
                                "\xF5\x80\x80\x80",
                                "\xFE",
                                "\xFF",
                                "\x81\x60",
                                "\r\n",
                                std::string(1, '\0')};
  for (const std::string& a : pieces) {
    for (const std::string& b : pieces) {
      const std::string text = a + b;
      ASSERT_EQ(Encode(text), iconv.Encode(text)) << testing::PrintToString(text);
    }
  }
  std::mt19937 random(932);
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 100000) {
      const std::string& piece = pieces[random() % std::size(pieces)];
      for (unsigned n = random() % 50; n > 0; --n) text += piece;
    }
    ASSERT_EQ(Encode(text), iconv.Encode(text)) << "round " << round;
  }
}

}  // namespace
