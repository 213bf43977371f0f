// The command-line tool at the edges of what it reads and writes: a named pipe or a device
// is refused at once, a file above the size limit is not read, and a save under ulimit -f
// is a write error that keeps the old file. The real program runs in each case.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "cli_support.h"
#include "io/build_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using cli_test::LimitedRun;
using cli_test::RunLimited;

TEST(CliFileLimits, WhatIsNoBuildFileGivesTheReadFailureAtOnce) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.Path("pipe.moe").c_str(), 0644), 0);
  std::string over = "1.0\r\n";
  over.resize(io::kMaxBuildFileSize + 1, 'm');
  WriteBytes(folder.Path("over.moe"), over);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder.Path("pipe.moe"), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder.Path("over.moe"), "a build file holds at most 4 MiB"},
      {folder.Root().string(), "Is a directory"},
      {folder.Path("none.moe"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const LimitedRun r = RunLimited({"total", c.path}, folder.Root());
    EXPECT_TRUE(r.exited) << "ended by signal " << -r.status;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tarnwick2-cli: " + c.path + ": 読み込みファイルのオープンに失敗しました。 (" +
                         c.reason + ")\n");
  }
  std::string limit = "1.0\r\n";
  limit.resize(io::kMaxBuildFileSize, 'm');
  WriteBytes(folder.Path("limit.moe"), limit);
  EXPECT_EQ(RunLimited({"total", folder.Path("limit.moe")}, folder.Root()).status, 0);
}

TEST(CliFileLimits, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  ScratchFolder folder;
  WriteBytes(folder.Path("large.moe"), "1.0\r\n" + std::string(200 * 1024, 'm') + "\r\n");
  const std::string old = "old,file\r\nkept\r\n";
  WriteBytes(folder.Path("out.moe"), old);
  const LimitedRun r = RunLimited({"convert", folder.Path("large.moe"), folder.Path("out.moe")},
                                  folder.Root(), {.fileSize = 64 * 1024});
  EXPECT_TRUE(r.exited) << "ended by signal " << -r.status;
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(folder.Path("out.moe")), std::string::npos) << r.err;
  EXPECT_TRUE(r.err.ends_with(" (File too large)\n")) << r.err;
  EXPECT_EQ(ReadBytes(folder.Path("out.moe")), old);
}

}  // namespace
