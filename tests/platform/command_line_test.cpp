#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win_app.h"

TEST(CommandLine, FirstArgumentThatIsNotAFlagIsTheFile) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {{}, ""},
      {{"a.moe"}, "a.moe"},
      {{"builds/a.moe"}, "builds/a.moe"},            // relative paths stay relative
      {{"/home/me/my builds/a.moe"}, "/home/me/my builds/a.moe"},  // "/" begins a path here
      {{"first.moe", "second.moe"}, "first.moe"},
      {{"-x", "a.moe"}, "a.moe"},
      {{"-p", "-", "b.txt"}, "b.txt"},  // any extension is read as a build file
      {{"-only", "-flags"}, ""},
  };
  for (const Case& c : cases) {
    CCommandLineInfo info;
    ParseArguments(c.args, info);
    EXPECT_EQ(info.m_strFileName, c.file);
  }
}
