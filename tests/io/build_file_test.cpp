#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "io/build_file.h"
#include "io_test_support.h"
#include "tests/support/full_disk.h"

namespace {

std::string SavedBytes(const model::SkillBuild& build) {
  ScratchFolder folder;
  EXPECT_EQ(io::SaveBuildFile(folder.Path("b.moe"), build), io::SaveResult::kOk);
  return ReadBytes(folder.Path("b.moe"));
}

model::SkillBuild Loaded(const std::string& path) {
  model::SkillBuild build;
  EXPECT_TRUE(io::LoadBuildFile(path, build));
  return build;
}

TEST(BuildFile, EmptyBuildIs243Bytes) {
  const std::string bytes = SavedBytes(model::SkillBuild{});
  EXPECT_EQ(bytes.size(), 243u);
  EXPECT_EQ(bytes, ReadBytes(TestData("empty_build.moe")));
}

TEST(BuildFile, FullBuildHasALine1Of359Characters) {
  model::SkillBuild build;
  build.values.fill(100.0f);
  const std::string text = io::FormatBuildText(build);
  EXPECT_EQ(text.find('\n'), 359u);
  EXPECT_EQ(text.substr(0, 12), "100.0,100.0,");
  EXPECT_EQ(text.substr(359), "\n\n");
}

TEST(BuildFile, WritesValuesInFilePositionOrderAndTheMemoInCodePage932) {
  EXPECT_EQ(SavedBytes(SampleBuild()), ReadBytes(TestData("sample_build.moe")));
}

TEST(BuildFile, LoadsWhatWasSavedAndSavesItAgainByteForByte) {
  model::SkillBuild expected = SampleBuild();
  expected.Value(3) = 12.3f;  // the file holds the tie rounded
  expected.Value(7) = 0.0f;   // and 0.04 as 0.0
  const model::SkillBuild loaded = Loaded(TestData("sample_build.moe"));
  EXPECT_EQ(loaded.values, expected.values);
  EXPECT_EQ(loaded.m_strMemo, expected.m_strMemo);

  const std::string once = SavedBytes(loaded);
  EXPECT_EQ(once, ReadBytes(TestData("sample_build.moe")));
  EXPECT_EQ(SavedBytes(loaded), once);  // saving twice: the memo does not grow
}

TEST(BuildFile, MemoComesBackExactly) {
  const std::string memos[] = {
      "",
      "one line",
      "first\r\nsecond",
      "ends with a break\r\n",
      "\r\n",
      "blank line\r\n\r\nafter it",
      "a lone\nLF",
      "a lone CR\r",
      "   ",
      rt::Utf8ToCp932("～①髙ｱｲｳｶﾞ\r\n２行目"),
      "\xEE\xE0 and \x80\xFF\x81",  // another vendor's code for "髙", bytes that are no character
  };
  for (const std::string& memo : memos) {
    SCOPED_TRACE(memo);
    ScratchFolder folder;
    model::SkillBuild build;
    build.m_strMemo = memo;
    ASSERT_EQ(io::SaveBuildFile(folder.Path("b.moe"), build), io::SaveResult::kOk);
    EXPECT_EQ(Loaded(folder.Path("b.moe")).m_strMemo, memo);
  }
}

TEST(BuildFile, WritesAMemoLineBreakAsCrCrLf) {
  model::SkillBuild build;
  build.m_strMemo = rt::Utf8ToCp932("～①髙ｱｲｳｶﾞ\r\nx");
  const std::string bytes = SavedBytes(build);
  EXPECT_EQ(bytes.substr(241), "\x81\x60\x87\x40\xFB\xFC\xB1\xB2\xB3\xB6\xDE\r\r\nx\r\n");
}

TEST(BuildFile, WritesWhatTheCodePageCannotHoldAsQuestionMarks) {
  model::SkillBuild build;
  build.m_strMemo = rt::Utf8ToCp932("a😀b€");
  EXPECT_EQ(SavedBytes(build).substr(241), "a?b?\r\n");
}

TEST(BuildFile, LoadFailsOnlyWhenThereIsNoFileToRead) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.Path("x.moe"));
  for (const std::string& path : {folder.Path("missing.moe"), folder.Path("x.moe")}) {
    model::SkillBuild build = SampleBuild();
    EXPECT_FALSE(io::LoadBuildFile(path, build));
    EXPECT_EQ(build.values, SampleBuild().values);
    EXPECT_EQ(build.m_strMemo, SampleBuild().m_strMemo);
  }
}

TEST(BuildFile, SaveFailuresLeaveTheOldFile) {
  ScratchFolder folder;
  const std::string old = ReadBytes(TestData("sample_build.moe"));
  WriteBytes(folder.Path("a.moe"), old);
  EXPECT_EQ(io::SaveBuildFile(folder.Path("missing/a.moe"), {}), io::SaveResult::kCannotCreate);

  {
    FullDisk full;
    EXPECT_EQ(io::SaveBuildFile(folder.Path("a.moe"), {}),
              (io::SaveResult{io::SaveResult::kWriteFailed, rt::SaveStatus::SystemError(ENOSPC)}));
  }
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), old);

  using std::filesystem::perms;
  std::filesystem::permissions(NamePath(folder.Path("a.moe")),
                               perms::owner_read | perms::group_read | perms::others_read);
  EXPECT_EQ(io::SaveBuildFile(folder.Path("a.moe"), {}), io::SaveResult::kCannotCreate);
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

}  // namespace
