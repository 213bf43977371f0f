#include <gtest/gtest.h>

#include "runtime/code_page.h"

namespace {

struct EncodeCase {
  const char* utf8;
  const char* cp932;
  bool representable;
};

const EncodeCase kEncodeCases[] = {
    {"abc 123\r\n", "abc 123\r\n", true},
    {"～", "\x81\x60", true},  // the full-width tilde, which plain Shift_JIS lacks
    {"①", "\x87\x40", true},   // vendor row 13
    {"髙", "\xFB\xFC", true},   // vendor extension
    {"ｱｶﾞ", "\xB1\xB6\xDE", true},  // half-width katakana are single bytes
    {"【メモ】", "\x81\x79\x83\x81\x83\x82\x81\x7A", true},
    {"€", "?", false},
    {"a😀b", "a?b", false},           // one "?" for a four-byte character
    {"😀😀", "??", false},
    {"a\xFF" "b", "a?b", false},      // not UTF-8
    {"x\xE3\x81" "y", "x??y", false},  // a character cut short: each byte of it
};

TEST(Utf8ToCp932, ReplacesWhatTheCodePageCannotHold) {
  for (const EncodeCase& c : kEncodeCases) {
    SCOPED_TRACE(c.utf8);
    bool representable = !c.representable;
    EXPECT_EQ(rt::Utf8ToCp932(c.utf8, &representable), c.cp932);
    EXPECT_EQ(representable, c.representable);
  }
}

TEST(Cp932ToUtf8, GivesBackWhatWasWritten) {
  const std::string memo = "～①髙ｱｲｳｶﾞ\r\n二行目 abc";
  bool representable = false;
  EXPECT_EQ(rt::Cp932ToUtf8(rt::Utf8ToCp932(memo, &representable)), memo);
  EXPECT_TRUE(representable);
}

struct DecodeCase {
  std::string cp932;
  std::string utf8;
};

TEST(Cp932ToUtf8, ReplacesEachInvalidByteAndGoesOn) {
  const DecodeCase cases[] = {
      {"a\x80" "b", "a?b"},
      {"\xFF\xFE", "??"},
      {"\xA0", "?"},
      {"end\x81", "end?"},          // a lead byte with nothing after it
      {"\x81\n" "x", "?\nx"},       // a bad second byte is not swallowed
      {"\x81" "\x7F" "\x81\x60", "?\x7F～"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.cp932);
    EXPECT_EQ(rt::Cp932ToUtf8(c.cp932), c.utf8);
  }
}

TEST(ReplaceNonCp932Characters, ShowsWhatAFileWouldHold) {
  EXPECT_EQ(rt::ReplaceNonCp932Characters("ok ～①髙ｱ\r\n"), "ok ～①髙ｱ\r\n");
  EXPECT_EQ(rt::ReplaceNonCp932Characters("a😀b€c"), "a?b?c");
  // Stored under the code of another character, and read back as that one.
  EXPECT_EQ(rt::ReplaceNonCp932Characters("〜"), "～");
}

}  // namespace
