#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "io/build_file.h"
#include "io_test_support.h"

namespace {

constexpr float kBefore = 5.0f;  // every value of the build the file is loaded into
constexpr const char* kMemoBefore = "old memo";

std::string Values(int first, int count) {
  std::string line;
  for (int i = first; i < first + count; ++i) line += (i > first ? "," : "") + std::to_string(i);
  return line;
}

struct LoadCase {
  const char* name;
  std::string file;
  std::map<int, float> changed;  // file position -> value; all others keep kBefore
  std::string memo;
};

std::map<int, float> Positions(int first, int count) {
  std::map<int, float> values;
  for (int p = 0; p < count; ++p) values[p] = static_cast<float>(first + p);
  return values;
}

const LoadCase kCases[] = {
    {"two values", "10.0,20.0\r\n\r\n", {{0, 10.0f}, {1, 20.0f}}, ""},
    {"empty fields", ",,7.5\r\n", {{0, 0.0f}, {1, 0.0f}, {2, 7.5f}}, ""},
    {"blanks after commas", "1.0, 2.0,\t 3.0\r\n", {{0, 1.0f}, {1, 2.0f}, {2, 3.0f}}, ""},
    {"blanks before the first value", " \t4.0,5.5", {{0, 4.0f}, {1, 5.5f}}, ""},
    {"letters, a letter after a number, an exponent", "abc,7x,1e2\r\n",
     {{0, 0.0f}, {1, 7.0f}, {2, 100.0f}}, ""},
    {"a comma with nothing after it", "1.0, \r\nm\r\n", {{0, 1.0f}}, "m"},
    {"sixty-one values", Values(1, 61) + "\r\n", Positions(1, 60), ""},
    {"a comma after the sixtieth value", Values(1, 60) + ",\r\n", Positions(1, 60), ""},
    {"more decimals", "12.34", {{0, 12.34f}}, ""},
    {"out of the usual range", "150.0,-5.0,1e400,-1e400,nan,inf,0x10",
     {{0, 150.0f},
      {1, -5.0f},
      {2, std::numeric_limits<float>::max()},  // beyond the float range: the largest float
      {3, -std::numeric_limits<float>::max()},
      {4, 0.0f},
      {5, 0.0f},
      {6, 0.0f}},
     ""},
    {"bytes that are no code page 932 in line 1", "5.5\xFF\x81,6.0\r\n", {{0, 5.5f}, {1, 6.0f}}, ""},
    {"a lone CR inside line 1", "1.0\r2.0,3.0\r\n", {{0, 1.0f}, {1, 3.0f}}, ""},
    {"empty line 1", "\r\nmemo\r\n", {}, "memo"},
    {"empty file", "", {}, ""},
    {"one line without a line end", "1.5", {{0, 1.5f}}, ""},
    {"one line with a line end", "1.5\r\n", {{0, 1.5f}}, ""},
    {"a memo without a line end", "1.5\r\nmemo", {{0, 1.5f}}, "memo"},
    {"LF line ends", "1.0,2.0\nmemo\n", {{0, 1.0f}, {1, 2.0f}}, "memo"},
    {"a memo of two lines as the writer writes it", "1\r\nfirst\r\r\nsecond\r\n", {{0, 1.0f}},
     "first\r\nsecond"},
    {"lines after line 2 belong to the memo", "1\r\nfirst\r\nsecond\r\n", {{0, 1.0f}},
     "first\nsecond"},
    {"a memo ending in a lone CR", "1\r\nmemo\r", {{0, 1.0f}}, "memo\r"},
    {"a memo that is one line break", "1\r\n\r\n\r\n", {{0, 1.0f}}, "\n"},
    {"bytes that are no code page 932 in the memo", "1\r\nab\x80\xFF" "c\x81\r\n", {{0, 1.0f}},
     "ab\x80\xFF" "c\x81"},
    {"a memo in code page 932, with both vendors' codes for one character", "1\r\n\x81\x60\x87\x40\xFB\xFC\xEE\xE0\xB1\xB6\xDE\r\n", {{0, 1.0f}},
     "\x81\x60\x87\x40\xFB\xFC\xEE\xE0\xB1\xB6\xDE"},
};

TEST(LoadBuildFile, ReadsEachFileAsItsBytesSay) {
  ScratchFolder folder;
  for (const LoadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder.Path("b.moe"), c.file);
    model::SkillBuild build;
    build.values.fill(kBefore);
    build.m_strMemo = kMemoBefore;
    ASSERT_TRUE(io::LoadBuildFile(folder.Path("b.moe"), build));
    for (int position = 0; position < model::kSkillCount; ++position) {
      const auto it = c.changed.find(position);
      const float expected = it == c.changed.end() ? kBefore : it->second;
      EXPECT_EQ(build.Value(model::SkillAtFilePosition(position).number), expected)
          << "position " << position;
    }
    EXPECT_EQ(build.m_strMemo, c.memo);
  }
}

TEST(LoadBuildFile, PositionZeroIsSkill26AndPosition59IsSkill38) {
  model::SkillBuild build;
  io::ParseBuildText(Values(1, 60), build);
  EXPECT_EQ(build.Value(26), 1.0f);
  EXPECT_EQ(build.Value(13), 2.0f);
  EXPECT_EQ(build.Value(1), 49.0f);
  EXPECT_EQ(build.Value(38), 60.0f);
}

}  // namespace
