#include <gtest/gtest.h>

#include "tests/support/process_locale.h"
#include "io/build_file.h"
#include "io/text_export.h"
#include "io_test_support.h"

namespace {

TEST(ProcessLocale, IsTheOneTheRunAsksFor) { ExpectLocaleTheRunAsksFor(); }

// Under a locale with a decimal comma the files still hold full stops, and ties still round
// away from zero.
TEST(Locale, FilesAlwaysUseTheFullStop) {
  ScratchFolder folder;
  model::SkillBuild build;
  build.Value(26) = 12.25f;  // file position 0, export line "装飾細工"
  build.Value(13) = 1.5f;
  ASSERT_EQ(io::SaveBuildFile(folder.Path("b.moe"), build), io::SaveResult::kOk);
  EXPECT_EQ(ReadBytes(folder.Path("b.moe")).substr(0, 13), "12.3,1.5,0.0,");

  ASSERT_EQ(io::ExportBuildText(folder.Path("e.txt"), build), io::SaveResult::kOk);
  const std::string exported = ReadBytes(folder.Path("e.txt"));
  EXPECT_NE(exported.find("\x81\x46" "1.5\r\n"), std::string::npos);
  EXPECT_NE(exported.find("\x81\x46" "12.3\r\n"), std::string::npos);

  model::SkillBuild loaded;
  ASSERT_TRUE(io::LoadBuildFile(folder.Path("b.moe"), loaded));
  EXPECT_EQ(loaded.Value(26), 12.3f);
  EXPECT_EQ(loaded.Value(13), 1.5f);
}

}  // namespace
