// The command-line tool at the edges of what it reads and writes: a named pipe or a device
// is refused at once, a file above the size limit is not read, and a save under ulimit -f
// is a write error that keeps the old file. The real program runs in each case.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "io/build_file.h"

namespace {

struct CliRun {
  bool exited = false;  // ended by itself, not by a signal
  int status = -1;
  std::string err;
};

// Runs the program with args under a file size limit (none when 0); an alarm ends a run
// that waits, so that a program blocked on a pipe fails here instead of hanging the suite.
CliRun RunLimitedCli(const std::vector<std::string>& args, const ScratchFolder& scratch, rlim_t fileSizeLimit = 0) {
  const std::string errPath = scratch.Path("stderr");
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    if (err < 0 || null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (fileSizeLimit != 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    alarm(20);
    std::vector<char*> argv{const_cast<char*>(TW_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TW_CLI, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  CliRun r;
  r.exited = WIFEXITED(wstatus);
  r.status = r.exited ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
  r.err = ReadBytes(errPath);
  return r;
}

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
    const CliRun r = RunLimitedCli({"total", c.path}, folder);
    EXPECT_TRUE(r.exited) << "ended by signal " << -r.status;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tarnwick2-cli: " + c.path + ": 読み込みファイルのオープンに失敗しました。 (" +
                         c.reason + ")\n");
  }
  std::string limit = "1.0\r\n";
  limit.resize(io::kMaxBuildFileSize, 'm');
  WriteBytes(folder.Path("limit.moe"), limit);
  EXPECT_EQ(RunLimitedCli({"total", folder.Path("limit.moe")}, folder).status, 0);
}

TEST(CliFileLimits, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  ScratchFolder folder;
  WriteBytes(folder.Path("large.moe"), "1.0\r\n" + std::string(200 * 1024, 'm') + "\r\n");
  const std::string old = "old,file\r\nkept\r\n";
  WriteBytes(folder.Path("out.moe"), old);
  const CliRun r = RunLimitedCli({"convert", folder.Path("large.moe"), folder.Path("out.moe")}, folder, 64 * 1024);
  EXPECT_TRUE(r.exited) << "ended by signal " << -r.status;
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(folder.Path("out.moe")), std::string::npos) << r.err;
  EXPECT_TRUE(r.err.ends_with(" (File too large)\n")) << r.err;
  EXPECT_EQ(ReadBytes(folder.Path("out.moe")), old);
}

}  // namespace
