// Under a file size limit (ulimit -f) a save that would pass it fails like any other write,
// and the old file stays; without the signal ignored the system would end the process.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/file_size_signal.h"
#include "runtime/safe_save_file.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr rlim_t kLimit = 16 * 1024;

TEST(FileSizeSignal, AWriteBeyondTheProcesssLimitFailsAndTheOldFileStays) {
  struct Case {
    const char* name;
    bool secondName;  // a file with two names is written in place
  };
  const std::string old(3000, 'o');
  const std::string larger(kLimit * 4, 'n');
  for (const Case& c : {Case{"replaced through a temporary file", false}, Case{"written in place", true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Path("a.moe");
    WriteBytes(path, old);
    if (c.secondName) {
      ASSERT_EQ(link(path.c_str(), folder.Path("b.moe").c_str()), 0);
    }
    const auto names = folder.Names();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rt::IgnoreFileSizeSignal();
      const rlimit limit{kLimit, kLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
      rt::SafeSaveFile file;
      const bool saved = file.Open(path) && file.Write(larger) && file.Commit();
      _exit(saved ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not fail";
    EXPECT_TRUE(ReadBytes(path) == old);
    EXPECT_EQ(folder.Names(), names);
  }
}

}  // namespace
