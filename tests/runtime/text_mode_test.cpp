#include "runtime/text_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextMode, EveryLfGoesOutAsCrLf) {
  struct Case {
    std::string text;
    std::string disk;
  };
  const Case cases[] = {
      {"", ""},
      {"no line end", "no line end"},
      {"\n", "\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"one\ntwo\n", "one\r\ntwo\r\n"},
      {"last line open\nrest", "last line open\r\nrest"},
      // A CR already before the LF stays, as the memo's own line breaks do: CR CR LF.
      {"memo\r\nline", "memo\r\r\nline"},
      {"lone\rcr", "lone\rcr"},
      {std::string("nul\0\n", 5), std::string("nul\0\r\n", 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::ToTextMode(c.text), c.disk) << c.text;
}

TEST(TextMode, CrLfComesBackAsLf) {
  struct Case {
    std::string disk;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {"one\r\ntwo\r\n", "one\ntwo\n"},
      {"lf only\n", "lf only\n"},
      {"lone\rcr", "lone\rcr"},
      {"ends in cr\r", "ends in cr\r"},
      // The memo's line break as the file holds it: CR CR LF reads as CR LF.
      {"memo\r\r\nline", "memo\r\nline"},
      {"\r\r\n\r", "\r\n\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::FromTextMode(c.disk), c.text) << c.disk;
}

}  // namespace
