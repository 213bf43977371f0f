// Reading code page 932 looks characters up in a table learnt from iconv. These tests hold
// it to what iconv itself gives, byte by byte and pair by pair, including every way a
// character can be broken.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "runtime/code_page.h"
#include "tests/support/iconv_converter.h"

namespace {

// The conversion as iconv does it: each byte it cannot take becomes "?" (ASCII stays), and
// it goes on with the next byte.
std::string IconvDecode(std::string_view in) {
  Iconv iconv("UTF-8", "CP932");
  if (!iconv.Ok()) return "<no converter>";
  std::string out;
  for (iconv.Convert(in, out); !in.empty(); iconv.Convert(in, out)) {
    out += static_cast<unsigned char>(in[0]) < 0x80 ? in[0] : '?';
    in.remove_prefix(1);
  }
  return out;
}

TEST(Cp932Decode, EveryByteAndEveryPairReadAsIconvReadsThem) {
  for (int a = 0; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    ASSERT_EQ(rt::Cp932ToUtf8(one), IconvDecode(one)) << "byte " << a;
    for (int b = 0; b < 256; ++b) {
      // The pair alone, and between other characters: after it comes a character that a
      // swallowed or skipped byte would change.
      const std::string pair = one + static_cast<char>(b);
      const std::string inText = "a" + pair + "\x82\xA0" "z";
      ASSERT_EQ(rt::Cp932ToUtf8(pair), IconvDecode(pair)) << "bytes " << a << " " << b;
      ASSERT_EQ(rt::Cp932ToUtf8(inText), IconvDecode(inText)) << "bytes " << a << " " << b;
    }
  }
}

TEST(Cp932Decode, LongTextsReadAsIconvReadsThem) {
  // Long runs of ASCII, double-byte characters and bad bytes in random order and length,
  // so that the runs cross the converter's internal buffers at every kind of byte.
  std::mt19937 random(932);
  const std::string pieces[] = {"abcdefghijklmnopqrstuvwxyz0123456789", "\x82\xA0\x82\xA2", "\xB1\xB6\xDE",
                                "\x81\x60\x87\x40\xFB\xFC", "\x80\xFF\xA0", "\x81", "\r\n", std::string(1, '\0')};
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 100000) {
      const std::string& piece = pieces[random() % std::size(pieces)];
      for (unsigned n = random() % 50; n > 0; --n) text += piece;
    }
    ASSERT_EQ(rt::Cp932ToUtf8(text), IconvDecode(text)) << "round " << round;
  }
}

}  // namespace
