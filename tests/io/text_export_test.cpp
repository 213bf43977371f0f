#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "io/text_export.h"
#include "io_test_support.h"
#include "runtime/code_page.h"
#include "tests/support/full_disk.h"

namespace {

// The four headers in code page 932, each with its CR LF.
const std::string kBasicHeader = "\x81\x79\x8A\xEE\x96\x7B\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
const std::string kBattleHeader = "\x81\x79\x90\xED\x93\xAC\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";
const std::string kCraftHeader = "\x81\x79\x90\xB6\x8E\x59\x83\x58\x83\x4C\x83\x8B\x81\x7A\r\n";

std::string Exported(const model::SkillBuild& build) {
  ScratchFolder folder;
  EXPECT_EQ(io::ExportBuildText(folder.Path("e.txt"), build), io::SaveResult::kOk);
  return ReadBytes(folder.Path("e.txt"));
}

// The pieces are the file's bytes; the expected texts are written here in UTF-8.
std::string Cp932(std::string_view utf8) { return rt::Utf8ToCp932(utf8); }

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

TEST(TextExport, EmptyBuildIsTheFourHeaders) {
  const std::string bytes = Exported({});
  EXPECT_EQ(bytes, kBasicHeader + kBattleHeader + kCraftHeader + kBattleHeader);
  EXPECT_EQ(bytes.size(), 64u);
}

TEST(TextExport, OnlySkill1) {
  model::SkillBuild build;
  build.Value(1) = 50.0f;
  EXPECT_EQ(Exported(build), kBasicHeader + "\t\x8B\xD8\x97\xCD\t\t\x81\x46" "50.0\r\n" +
                                 kBattleHeader + kCraftHeader + kBattleHeader);
}

TEST(TextExport, Skill5IsListedAsSeishinryokuUnderTheBasicSkills) {
  model::SkillBuild build;
  build.Value(5) = 12.5f;
  EXPECT_EQ(Joined(io::FormatExportPieces(build)),
            Cp932("【基本スキル】\n\t精神力\t\t：12.5\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n"));
}

TEST(TextExport, ListsExactlyTheValuesAboveZero) {
  struct Case {
    float value;
    const char* line;  // nullptr: no line
  };
  const Case cases[] = {
      {0.04f, "\t筋力\t\t：0.0\n"},
      {12.25f, "\t筋力\t\t：12.3\n"},
      {150.0f, "\t筋力\t\t：150.0\n"},
      {std::numeric_limits<float>::infinity(), "\t筋力\t\t：inf\n"},
      {0.0f, nullptr},
      {-0.0f, nullptr},
      {-0.04f, nullptr},
      {-5.0f, nullptr},
      {std::numeric_limits<float>::quiet_NaN(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    model::SkillBuild build;
    build.Value(1) = c.value;
    const std::string first = io::FormatExportPieces(build).front();
    EXPECT_EQ(first, Cp932(std::string("【基本スキル】\n") + (c.line ? c.line : "")));
  }
}

TEST(TextExport, SampleBuildMatchesItsFixture) {
  EXPECT_EQ(Exported(SampleBuild()), ReadBytes(TestData("sample_export.txt")));
}

TEST(TextExport, MemoBlockIndentsOnlyTheFirstLine) {
  model::SkillBuild build;
  build.m_strMemo = "one\r\ntwo";
  const std::string bytes = Exported(build);
  const std::string block = "\r\n\x81\x79\x83\x81\x83\x82\x81\x7A\r\n\tone\r\r\ntwo\r\n";
  ASSERT_GT(bytes.size(), block.size());
  EXPECT_EQ(bytes.substr(0, 64), kBasicHeader + kBattleHeader + kCraftHeader + kBattleHeader);
  EXPECT_EQ(bytes.substr(64), block);

  build.m_strMemo = "  ";  // blanks are not an empty memo
  EXPECT_EQ(io::FormatExportPieces(build).back(), Cp932("\n【メモ】\n\t  \n"));

  build.m_strMemo = "\xEE\xE0\x80";  // the memo's bytes go in as they stand
  EXPECT_EQ(io::FormatExportPieces(build).back(), Cp932("\n【メモ】\n\t") + "\xEE\xE0\x80\n");
}

TEST(TextExport, WritesInTheSixFlushesThenTheMemo) {
  model::SkillBuild build;
  build.values.fill(1.0f);
  build.m_strMemo = "m";
  const std::vector<std::string> pieces = io::FormatExportPieces(build);
  ASSERT_EQ(pieces.size(), 7u);
  const std::string first = Cp932("【基本スキル】\n\t筋力\t\t：1.0\n");
  EXPECT_EQ(pieces[0].substr(0, first.size()), first);
  EXPECT_EQ(pieces[1].find(Cp932("【戦闘スキル】\n\t落下耐性\t：")), 0u);
  EXPECT_EQ(pieces[2].find(Cp932("【生産スキル】\n\t料理\t\t：")), 0u);
  EXPECT_EQ(pieces[3].find(Cp932("【戦闘スキル】\n\t素手\t\t：")), 0u);
  EXPECT_EQ(pieces[4].find(Cp932("\tキック\t\t：")), 0u);
  EXPECT_EQ(pieces[5].find(Cp932("\t死の魔法\t：")), 0u);
  const std::string last = Cp932("\tダンス\t\t：1.0\n");
  EXPECT_EQ(pieces[5].substr(pieces[5].size() - last.size()), last);
  EXPECT_EQ(pieces[6], Cp932("\n【メモ】\n\tm\n"));
  // A flush with nothing to write adds no piece.
  build.values.fill(0.0f);
  build.Value(45) = 1.0f;
  EXPECT_EQ(io::FormatExportPieces(build).size(), 6u);
}

std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Each format is a tab, the catalogue's export label, one tab after labels longer than three
// characters (and after "薬調合") and two after the others, then "：%.1f" and a line end.
TEST(TextExport, LineFormatsFollowTheCatalogue) {
  for (const model::SkillInfo& skill : model::kSkills) {
    SCOPED_TRACE(skill.number);
    const std::string label = skill.exportLabel;
    const bool oneTab = CodePoints(label) > 3 || skill.number == 25;
    EXPECT_EQ(io::kExportLineFormats[static_cast<std::size_t>(skill.number - 1)],
              "\t" + label + (oneTab ? "\t" : "\t\t") + "：%.1f\n");
  }
}

TEST(TextExport, FailuresLeaveTheOldFile) {
  ScratchFolder folder;
  WriteBytes(folder.Path("e.txt"), "old");
  EXPECT_EQ(io::ExportBuildText(folder.Path("missing/e.txt"), {}), io::SaveResult::kCannotCreate);
  {
    FullDisk full(2);  // the third piece fails
    EXPECT_EQ(io::ExportBuildText(folder.Path("e.txt"), SampleBuild()),
              (io::SaveResult{io::SaveResult::kWriteFailed, rt::SaveStatus::SystemError(ENOSPC)}));
  }
  EXPECT_EQ(ReadBytes(folder.Path("e.txt")), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"e.txt"});
}

}  // namespace

namespace {

// UTF-8 with LF is the listing before text mode; every other form is that text with its
// code page and then its line ends converted, the memo's own CR LF included.
TEST(TextExport, EachFormIsTheWindowsListingConverted) {
  model::SkillBuild build;
  build.Value(1) = 50.0f;
  build.Value(49) = 12.25f;
  build.m_strMemo = Cp932("一行目\r\n二行目");
  const std::string utf8Lf =
      "【基本スキル】\n\t筋力\t\t：50.0\n【戦闘スキル】\n【生産スキル】\n【戦闘スキル】\n"
      "\t召喚魔法\t：12.3\n\n【メモ】\n\t一行目\r\n二行目\n";
  std::string utf8CrLf;
  for (char c : utf8Lf) utf8CrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  using io::TextEncoding;
  struct Case {
    io::ExportForm form;
    std::string bytes;
  };
  const Case cases[] = {
      {{TextEncoding::kCp932, true}, Cp932(utf8CrLf)},
      {{TextEncoding::kCp932, false}, Cp932(utf8Lf)},
      {{TextEncoding::kUtf8, true}, utf8CrLf},
      {{TextEncoding::kUtf8, false}, utf8Lf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form.encoding) * 2 + c.form.crlf);
    EXPECT_EQ(Joined(io::ExportPieces(build, c.form)), c.bytes);
    ScratchFolder folder;
    ASSERT_EQ(io::ExportBuildText(folder.Path("e.txt"), build, c.form), io::SaveResult::kOk);
    EXPECT_EQ(ReadBytes(folder.Path("e.txt")), c.bytes);
  }
  EXPECT_EQ(Exported(build), cases[0].bytes);  // the window's form is the default
}

}  // namespace
