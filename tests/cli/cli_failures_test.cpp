// What the tool says when its output cannot be written: a full disk, a closed standard output.

#include <gtest/gtest.h>

#include "cli_support.h"
#include "tests/support/small_tmpfs.h"

namespace {

using namespace cli_test;

// Standard output that cannot take the bytes: the failure is reported, with the trouble
// status diff uses.
TEST(Cli, StandardOutputThatCannotBeWritten) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"export", "-"}, 1},
      {{"show", "--json", "-"}, 1},
      {{"list", "titles"}, 1},
      {{"--help"}, 1},
      {{"diff", "-", "{dir}/m.moe"}, 2},
  };
  TempFolder folder, scratch;
  WriteBytes(folder.path() / "m.moe", "\nmemo");
  for (const Case& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(Replace(a, "{dir}", folder.path().string()));
    SCOPED_TRACE(args.front());
    const Result r = RunCli(args, scratch.path(), {.stdoutPath = "/dev/full"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "tarnwick2-cli: standard output: write failed (No space left on device)\n");
  }
}

// A disk that fills up once the file is created: the window's write-error messages with the
// system's reason, the old files as they were. Standard output needs no room on the disk.
TEST(Cli, FullDisk) {
  TempFolder scratch;
  const fs::path disk = scratch.path() / "disk";
  fs::create_directory(disk);
  SmallTmpfs tmpfs(disk.string(), 64 * 1024);
  if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.Why();
  WriteBytes(disk / "a.moe", "old");
  WriteBytes(disk / "a.txt", "old");
  fs::create_directory(disk / "tmp");
  ASSERT_TRUE(SmallTmpfs::FillUp((disk / "filler").string()));

  struct Case {
    std::vector<std::string> args;
    std::string path;  // the file it fails to write
    std::string message;
  };
  const std::string moe = (disk / "a.moe").string();
  const std::string txt = (disk / "a.txt").string();
  const Case cases[] = {
      {{"convert", "-", moe}, moe, kWriteFailed},
      {{"set", "-", moe, "1=5"}, moe, kWriteFailed},
      {{"export", "-", txt}, txt, kExportWriteFailed},
      {{"export", "--encoding", "utf-8", "-", txt}, txt, kExportWriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const Result r = RunCli(c.args, scratch.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tarnwick2-cli: " + c.path + ": " + c.message + " (No space left on device)\n");
  }
  EXPECT_EQ(ReadBytes(disk / "a.moe"), "old");
  EXPECT_EQ(ReadBytes(disk / "a.txt"), "old");

  const Result r = RunCli({"export", "-"}, scratch.path(), {.tmp = disk / "tmp"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kEmptyExport);
}

}  // namespace
