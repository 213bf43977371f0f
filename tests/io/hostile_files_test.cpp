// Files no writer of ours would write: as large as a build file may be, with bytes that are
// no text, numbers out of every range. Each one loads, with the values and memo its bytes
// stand for.

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <functional>

#include "io/build_file.h"
#include "io_test_support.h"
#include "runtime/code_page.h"

namespace {

// Room for a head and a tail, and for the full line 1 that saving the loaded build writes.
constexpr std::size_t kHuge = io::kMaxBuildFileSize - 4096;
constexpr float kBefore = 5.0f;

// Writes the pieces one after another, each `repeat` times, without holding the whole file.
struct Piece {
  std::string bytes;
  std::size_t repeat = 1;
};
void WritePieces(const std::string& path, const std::vector<Piece>& pieces) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Piece& piece : pieces) {
    std::string block;
    const std::size_t perBlock = std::max<std::size_t>(1, (1u << 20) / std::max<std::size_t>(1, piece.bytes.size()));
    for (std::size_t i = 0; i < std::min(perBlock, piece.repeat); ++i) block += piece.bytes;
    std::size_t left = piece.repeat;
    while (left > 0) {
      const std::size_t n = std::min(left, perBlock);
      out.write(block.data(), static_cast<std::streamsize>(n * piece.bytes.size()));
      left -= n;
    }
  }
  ASSERT_TRUE(out.good());
}

float AtPosition(const model::SkillBuild& build, int position) {
  return build.Value(model::SkillAtFilePosition(position).number);
}

struct HostileCase {
  const char* name;
  std::vector<Piece> file;
  std::function<void(const model::SkillBuild&)> check;
};

TEST(HostileFiles, EachLoadsWithWhatItsBytesSay) {
  const std::string memoLine = "\x93\xfa\x96\x7b\x8c\xea abc 100.0\r\r\n";  // "日本語 abc 100.0" and a break
  const std::string memoLineRead = "\x93\xfa\x96\x7b\x8c\xea abc 100.0\r\n";  // CR LF reads as LF
  const std::size_t memoLines = kHuge / memoLine.size();
  const HostileCase cases[] = {
      {"a line 1 of values up to the size limit",
       {{"1.5,", kHuge / 4}, {"\r\nafter\r\n"}},
       [](const model::SkillBuild& b) {
         for (int p = 0; p < model::kSkillCount; ++p) ASSERT_EQ(AtPosition(b, p), 1.5f);
         EXPECT_EQ(b.m_strMemo, "after");
       }},
      {"a line 1 that is one number up to the size limit, then a value",
       {{"0."}, {"0", kHuge}, {"7,5.5\r\n"}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 0.0f);  // 7e-4190208 is far below the smallest float
         EXPECT_EQ(AtPosition(b, 1), 5.5f);
         EXPECT_EQ(AtPosition(b, 2), kBefore);
       }},
      {"a line 1 of white space up to the size limit",
       {{"1.0,"}, {" ", kHuge}, {"2.0\r\n"}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 1.0f);
         EXPECT_EQ(AtPosition(b, 1), 2.0f);
       }},
      {"a memo up to the size limit",
       {{"1.0\r\n"}, {memoLine, memoLines}},
       [&](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 1.0f);
         // Each break comes back as CR LF; of the last one the file's final line end goes.
         ASSERT_EQ(b.m_strMemo.size(), memoLines * memoLineRead.size() - 1);
         for (std::size_t i = 0; i + 1 < memoLines; i += 9973) {
           ASSERT_EQ(std::string_view(b.m_strMemo).substr(i * memoLineRead.size(), memoLineRead.size()), memoLineRead);
         }
       }},
      {"NUL bytes",
       {{std::string("1.0\0\0,2.0\r\n\0me\0mo\0\r\n", 20)}, {std::string(1000, '\0')}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 1.0f);
         EXPECT_EQ(AtPosition(b, 1), 2.0f);
         EXPECT_TRUE(b.m_strMemo == std::string("\0me\0mo\0\n", 8) + std::string(1000, '\0'));
       }},
      {"a file of NUL bytes only",
       {{std::string(1, '\0'), 1u << 20}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 0.0f);
         EXPECT_EQ(AtPosition(b, 1), kBefore);
         EXPECT_EQ(b.m_strMemo, "");
       }},
      {"lone CRs",
       {{"1.0\r2.0,3.0\r\nm\re\r"}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 1.0f);
         EXPECT_EQ(AtPosition(b, 1), 3.0f);
         EXPECT_EQ(b.m_strMemo, "m\re\r");
       }},
      {"a file of CRs only",
       {{"\r", 1u << 20}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 0.0f);  // line 1 is all white space
         EXPECT_EQ(b.m_strMemo, "");
       }},
      {"code page 932 sequences that are no characters",
       {{"5.5\xFF\x81,6.0\r\n\x81\xFF\x80\xA0\xFD\x81\x7F" "a\x81"}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), 5.5f);
         EXPECT_EQ(AtPosition(b, 1), 6.0f);
         EXPECT_EQ(b.m_strMemo, "\x81\xFF\x80\xA0\xFD\x81\x7F" "a\x81");  // kept as they stand
       }},
      {"numbers beyond every range",
       {{"1e400,-1e400,1e39,-1e-400,4294967296\r\n"}},
       [](const model::SkillBuild& b) {
         EXPECT_EQ(AtPosition(b, 0), FLT_MAX);  // the largest float of the sign
         EXPECT_EQ(AtPosition(b, 1), -FLT_MAX);
         EXPECT_EQ(AtPosition(b, 2), FLT_MAX);  // a double beyond the float range
         EXPECT_EQ(AtPosition(b, 3), 0.0f);
         EXPECT_EQ(AtPosition(b, 4), 4294967296.0f);
       }},
      {"10^6 commas",
       {{",", 1000000}, {"\r\nmemo\r\n"}},
       [](const model::SkillBuild& b) {
         for (int p = 0; p < model::kSkillCount; ++p) ASSERT_EQ(AtPosition(b, p), 0.0f);
         EXPECT_EQ(b.m_strMemo, "memo");
       }},
  };
  ScratchFolder folder;
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path("hostile.moe");
    WritePieces(path, c.file);
    model::SkillBuild build;
    build.values.fill(kBefore);
    build.m_strMemo = "old memo";
    ASSERT_TRUE(io::LoadBuildFile(path, build));
    c.check(build);
    ASSERT_LE(std::filesystem::file_size(path), io::kMaxBuildFileSize);
    // What was loaded saves again, and that file loads like any other.
    ASSERT_EQ(io::SaveBuildFile(path, build), io::SaveResult::kOk);
    model::SkillBuild again;
    ASSERT_TRUE(io::LoadBuildFile(path, again));
    EXPECT_EQ(again.m_strMemo.size(), build.m_strMemo.size());
  }
}

}  // namespace
