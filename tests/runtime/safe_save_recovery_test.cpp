// The recovery copy of a file written in place: where it goes, that it goes again once the
// file is whole, and what a save says when the old bytes could not be put back.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "runtime/posix/save_calls.h"
#include "runtime/recovery_copy.h"
#include "runtime/safe_save_file.h"
#include "safe_save_support.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_cache.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace safe_save_test;

const std::string kOldBytes(3000, 'o');  // longer than the new bytes

std::vector<std::string> CopiesIn(const std::string& folder) {
  std::vector<std::string> copies;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) copies.push_back(entry.path());
  return copies;
}

// Points XDG_CACHE_HOME elsewhere for one test, and back again.
class CacheHome {
 public:
  explicit CacheHome(const std::string& path) { setenv("XDG_CACHE_HOME", path.c_str(), 1); }
  ~CacheHome() { setenv("XDG_CACHE_HOME", ScratchCacheHome().c_str(), 1); }
};

ssize_t PutBackIoError(int, const void*, std::size_t, off_t) {
  errno = EIO;
  return -1;
}
int TruncateIoError(int, off_t) {
  errno = EIO;
  return -1;
}

TEST(RecoveryCopy, GoesWhereTheCacheFoldersAre) {
  struct Case {
    const char* cacheHome;  // nullptr: not set
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/c", "/h", "/c/tarnwick2"},
      {nullptr, "/h", "/h/.cache/tarnwick2"},
      {"relative", "/h", "/h/.cache/tarnwick2"},  // only an absolute path counts
      {"", "/h", "/h/.cache/tarnwick2"},
  };
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cacheHome ? c.cacheHome : "unset");
    if (c.cacheHome)
      setenv("XDG_CACHE_HOME", c.cacheHome, 1);
    else
      unsetenv("XDG_CACHE_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(rt::RecoveryFolder(), c.expected);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CACHE_HOME", ScratchCacheHome().c_str(), 1);
}

// A file with two names is written in place: its copy exists while it is written, is 0600 in
// a 0700 folder, and goes when the write went through or the old bytes are back.
TEST(RecoveryCopy, IsRemovedOnceTheFileIsWhole) {
  struct Case {
    const char* name;
    void (*arm)(rt::SafeSaveCalls&);
    bool saved;
  };
  const Case cases[] = {
      {"saved", [](rt::SafeSaveCalls&) {}, true},
      {"no space part way, put back", [](rt::SafeSaveCalls& c) { c.write = WritePartThenNoSpace; },
       false},
  };
  CallsRestorer restorer;
  const std::string copies = RecoveryFolderIn(ScratchCacheHome());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), kOldBytes);
    ASSERT_EQ(link(folder.Path("a.moe").c_str(), folder.Path("b.moe").c_str()), 0);
    rt::SafeSaveFile file;
    ASSERT_TRUE(file.Open(folder.Path("a.moe")));
    ASSERT_TRUE(file.Write(kNew));
    c.arm(rt::g_safeSaveCalls);
    EXPECT_EQ(static_cast<bool>(file.Commit()), c.saved);
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    EXPECT_TRUE(ReadBytes(folder.Path("a.moe")) == (c.saved ? kNew : kOldBytes));
    EXPECT_EQ(CopiesIn(copies), std::vector<std::string>{});
    EXPECT_EQ(ModeOf(copies), 0700u);
  }
}

// The write fails and putting the old bytes back fails too: the file is not what it was, the
// save says so, and the old bytes wait in the copy it names.
TEST(RecoveryCopy, StaysAndIsNamedWhenTheOldBytesCannotGoBack) {
  struct Case {
    const char* name;
    void (*arm)(rt::SafeSaveCalls&);
    std::string bytes;
    int error;
  };
  const Case cases[] = {
      {"no space part way, put-back write fails",
       [](rt::SafeSaveCalls& c) {
         c.write = WritePartThenNoSpace;
         c.pwrite = PutBackIoError;
       },
       kNew, ENOSPC},
      // Longer than the old bytes: the file must be cut back to their size.
      {"cutting the file fails twice", [](rt::SafeSaveCalls& c) { c.ftruncate = TruncateIoError; },
       std::string(5000, 'n'), EIO},
  };
  CallsRestorer restorer;
  const std::string copies = RecoveryFolderIn(ScratchCacheHome());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), kOldBytes);
    ASSERT_EQ(link(folder.Path("a.moe").c_str(), folder.Path("b.moe").c_str()), 0);
    rt::SafeSaveFile file;
    ASSERT_TRUE(file.Open(folder.Path("a.moe")));
    ASSERT_TRUE(file.Write(c.bytes));
    c.arm(rt::g_safeSaveCalls);
    const rt::SaveStatus status = file.Commit();
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    ASSERT_EQ(status.GetKind(), rt::SaveStatus::Kind::kNotPutBack)
        << ::testing::PrintToString(status);
    EXPECT_EQ(status.Error(), c.error);
    EXPECT_NE(ReadBytes(folder.Path("a.moe")), kOldBytes);
    ASSERT_EQ(CopiesIn(copies), std::vector<std::string>{status.RecoveryCopy()});
    EXPECT_EQ(ReadBytes(status.RecoveryCopy()), kOldBytes);
    EXPECT_EQ(ModeOf(status.RecoveryCopy()), 0600u);
    EXPECT_EQ(fs::path(status.RecoveryCopy()).extension(), ".moe");  // opens as a build again
    EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{status.RecoveryCopy()});
    fs::remove(status.RecoveryCopy());
  }
}

// Without a place for the copy a kill could lose the old build, so the in-place save does not
// begin; a save that replaces the file needs no copy.
TEST(RecoveryCopy, WithoutOneAnInPlaceSaveDoesNotBegin) {
  ScratchFolder folder;
  WriteBytes(folder.Path("cache"), "a file where the cache folder would be");
  CacheHome cache(folder.Path("cache"));
  WriteBytes(folder.Path("a.moe"), kOldBytes);
  ASSERT_EQ(link(folder.Path("a.moe").c_str(), folder.Path("b.moe").c_str()), 0);
  rt::SafeSaveFile file;
  ASSERT_TRUE(file.Open(folder.Path("a.moe")));
  ASSERT_TRUE(file.Write(kNew));
  EXPECT_EQ(file.Commit(), rt::SaveStatus::SystemError(ENOTDIR));
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOldBytes);
  EXPECT_TRUE(Save(folder.Path("c.moe"), kNew));
}

// A start lists the copies killed saves left, not one a save in progress holds.
TEST(RecoveryCopy, AStartFindsOnlyCopiesNoSaveHolds) {
  ScratchFolder folder;
  CacheHome cache(folder.Path("cache"));
  EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{});
  {
    rt::RecoveryCopy held;
    ASSERT_TRUE(held.Keep("a.moe", kOldBytes));
    EXPECT_EQ(CopiesIn(RecoveryFolderIn(folder.Path("cache"))).size(), 1u);
    EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{});
    held.Remove();
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rt::RecoveryCopy killed;
    if (killed.Keep("a.moe", kOldBytes)) kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> found = rt::FindRecoveryCopies();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(ReadBytes(found[0]), kOldBytes);
  EXPECT_EQ(fs::path(found[0]).parent_path(), RecoveryFolderIn(folder.Path("cache")));
}

}  // namespace
