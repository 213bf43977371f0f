#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/drop_files.h"

TEST(DroppedFiles, AreTheLocalFileUrisOfTheListAsBytes) {
  using Files = std::vector<std::string>;
  struct Case {
    const char* list;
    Files files;
  } cases[] = {
      {"file:///home/me/a.moe\r\n", {"/home/me/a.moe"}},
      {"file:///a.moe\r\nfile:///b.txt\r\nfile:///c.moe", {"/a.moe", "/b.txt", "/c.moe"}},  // in the drop's order
      {"file:///a\nfile:///b\n", {"/a", "/b"}},
      {"# a comment\r\n\r\n  file:///a  \r\n", {"/a"}},
      {"file://localhost/a\r\nFILE:///b\r\nfile:/c\r\n", {"/a", "/b", "/c"}},
      {"file://elsewhere.example/a\r\nhttp://x/a.moe\r\nfile:relative\r\nmailto:a@b\r\n", {}},
      {"file:///%83%65%83%58%83%67.moe", {"/\x83\x65\x83\x58\x83\x67.moe"}},  // code page 932 bytes
      {"file:///my%20builds/a%20b.moe", {"/my builds/a b.moe"}},
      {"file:///%2541%zz%4", {"/%41%zz%4"}},  // only whole escapes are decoded, once
      {"file:///a%00b.moe\r\nfile:///c", {"/c"}},  // no file name holds a zero byte
      {"file:///a%3Fb?query#part", {"/a?b"}},
      {"file:///\xe3\x81\x82.moe", {"/\xe3\x81\x82.moe"}},  // bytes a sender did not escape
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalFilesOfUriList(c.list), c.files) << c.list;
}
