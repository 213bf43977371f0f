// File names on Windows are UTF-16: a name the ANSI code page or code page 932 cannot hold
// still opens and saves, and a lone surrogate comes through the program's UTF-8 unchanged.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/safe_save_file.h"
#include "runtime/stdio_file.h"
#include "runtime/windows/wide_text.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(WideText, KeepsEveryNameThroughUtf8) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"build.moe", "build.moe"},
      {L"\u65E5\u672C\u8A9E.moe", "日本語.moe"},
      {L"\u00E4\u1E9E\U0001F600", "äẞ😀"},  // outside code page 932, one beyond 16 bits
      {std::wstring(1, wchar_t(0xD800)) + L"x", "\xED\xA0\x80x"},  // a lone surrogate
      {std::wstring(1, wchar_t(0xDFFF)), "\xED\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(rt::WideToUtf8(c.wide), c.utf8);
    std::wstring back;
    ASSERT_TRUE(rt::Utf8ToWide(c.utf8, back));
    EXPECT_EQ(back, c.wide);
  }
}

TEST(WideText, BytesThatAreNoCharacterNameNoFile) {
  for (const char* bytes :
       {"\xFF", "a\x80", "\xC0\x80", "\xE6\x97", "\xF4\x90\x80\x80", "\xE0\x9F\xBF"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    std::wstring wide;
    EXPECT_FALSE(rt::Utf8ToWide(bytes, wide));
  }
}

TEST(WindowsNames, ANameNoCodePageHoldsOpensAndSaves) {
  ScratchFolder folder;
  // Joined by hand: std::filesystem has no UTF-8 form of a lone surrogate.
  const std::string base = NameText(folder.Root()) + "\\";
  // No lone surrogate here: wine keeps names as UTF-8 on the build machine, which has no form
  // for one.
  for (const std::string name : {"日本語の装備.moe", "äẞ😀.moe"}) {
    SCOPED_TRACE(name);
    {
      rt::CStdioFile file;
      ASSERT_TRUE(file.Open(base + name, rt::CStdioFile::modeCreate | rt::CStdioFile::modeWrite |
                                             rt::CStdioFile::typeText));
      ASSERT_TRUE(file.WriteString("12.5\n"));
      ASSERT_TRUE(file.Close());
    }
    rt::CStdioFile file;
    ASSERT_TRUE(file.Open(base + name, rt::CStdioFile::modeRead | rt::CStdioFile::typeText));
    std::string line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "12.5");
  }
  // Each name is the one given, character for character, with no "?" in its place.
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  std::wstring pattern;
  ASSERT_TRUE(rt::Utf8ToWide(base + "*", pattern));
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(rt::WideToUtf8(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"äẞ😀.moe", "日本語の装備.moe"}));
}

}  // namespace
