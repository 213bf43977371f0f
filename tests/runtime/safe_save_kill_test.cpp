// Saves that are killed part way, and a path at the edge of the system's limit.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>

#include "runtime/posix/save_calls.h"
#include "runtime/safe_save_file.h"
#include "safe_save_support.h"
#include "tests/support/as_nobody.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/small_tmpfs.h"

namespace {

namespace fs = std::filesystem;
using namespace safe_save_test;

// Stand-ins that end the process at one step of a save, as a kill or a power cut would.
ssize_t WriteHalfThenDie(int fd, const void* data, std::size_t size) {
  if (write(fd, data, size / 2) < 0) _exit(2);
  kill(getpid(), SIGKILL);
  return -1;
}
int DieBeforeFsync(int) {
  kill(getpid(), SIGKILL);
  return -1;
}
int DieBeforeRename(int, const char*, int, const char*) {
  kill(getpid(), SIGKILL);
  return -1;
}

// Whether a temporary file is left beside the target once its save was killed.
std::vector<std::string> NamesWithStray(std::size_t strays, const std::vector<std::string>& names) {
  return names.size() == 1 + strays
             ? names
             : std::vector<std::string>{"<" + std::to_string(names.size()) + " names>"};
}

TEST(SafeSave, AKilledSaveLeavesTheOldFileAndTheNextSaveLeavesNothingBehind) {
  struct Case {
    const char* name;
    void (*arm)(rt::SafeSaveCalls&);
    std::size_t straysWithUnnamed;  // only a file that has a name can stay
    std::size_t straysWithNamed;
  };
  const Case cases[] = {
      {"killed while writing", [](rt::SafeSaveCalls& c) { c.write = WriteHalfThenDie; }, 0, 1},
      {"killed after writing, before the flush",
       [](rt::SafeSaveCalls& c) { c.fsync = DieBeforeFsync; }, 0, 1},
      {"killed between naming and the rename",
       [](rt::SafeSaveCalls& c) { c.renameat = DieBeforeRename; }, 1, 1},
  };
  CallsRestorer restorer;
  for (bool unnamed : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (unnamed ? "" : ", named temporary file"));
      ScratchFolder folder;
      const std::string path = folder.Path("a.moe");
      WriteBytes(path, kOld);
      if (!unnamed) rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        c.arm(rt::g_safeSaveCalls);
        Save(path, kNew);
        _exit(1);  // not reached
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(ReadBytes(path), kOld);
      const std::size_t strays = unnamed ? c.straysWithUnnamed : c.straysWithNamed;
      EXPECT_EQ(NamesWithStray(strays, folder.Names()), folder.Names());

      // The next save finds the killed one's file unlocked and removes it.
      ASSERT_TRUE(Save(path, kNew));
      ASSERT_TRUE(Save(path, kNew + "2"));
      EXPECT_TRUE(ReadBytes(path) == kNew + "2");
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
      rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    }
  }
}

// A save in progress holds its temporary file: another save beside it leaves it alone.
TEST(SafeSave, ASaveInProgressKeepsItsTemporaryFile) {
  CallsRestorer restorer;
  rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
  ScratchFolder folder;
  rt::SafeSaveFile first;
  ASSERT_TRUE(first.Open(folder.Path("a.moe")));
  ASSERT_TRUE(first.Write(kOld));
  ASSERT_TRUE(Save(folder.Path("b.moe"), kNew));
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOld);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
}

std::string g_secondPath;

// A second save that cleans the folder in the moment between the first one's making its
// named file and locking it: the first must not lose its file to that clean-up.
rt::SafeSaveCalls g_callsOfTheFirst;
int LockAfterASecondSave(int fd) {
  rt::g_safeSaveCalls.lock = g_callsOfTheFirst.lock;  // the second save, once
  rt::SafeSaveFile second;
  if (!(second.Open(g_secondPath) && second.Write(kOld) && second.Commit())) return -1;
  return rt::g_safeSaveCalls.lock(fd);
}

TEST(SafeSave, ASaveThatCleansUpBesideAnotherDoesNotTakeItsFile) {
  CallsRestorer restorer;
  rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
  g_callsOfTheFirst = rt::g_safeSaveCalls;
  rt::g_safeSaveCalls.lock = LockAfterASecondSave;
  ScratchFolder folder;
  g_secondPath = folder.Path("b.moe");
  ASSERT_TRUE(Save(folder.Path("a.moe"), kNew));
  EXPECT_TRUE(ReadBytes(folder.Path("a.moe")) == kNew);
  EXPECT_EQ(ReadBytes(folder.Path("b.moe")), kOld);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
}

// A child saves again and again and is killed at random moments; the file is always one
// whole version, and what a kill leaves is only ever the one moment between naming the new
// file and renaming it, which the next save clears.
TEST(SafeSave, KillsAtRandomPointsLeaveNoStrayFile) {
  ScratchFolder folder;
  const std::string path = folder.Path("a.moe");
  std::vector<std::string> versions = {kOld};
  for (char c = 'a'; c < 'a' + 8; ++c) versions.push_back(std::string(4000 + 100 * (c - 'a'), c));
  WriteBytes(path, kOld);
  // How long one save takes here, so that the kills spread over whole saves.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Save(path, versions[1]));
  const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start) /
                       10;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(0, 3 * perSave.count() + 200);

  constexpr int kRounds = 150;
  int roundsWithStray = 0;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (std::size_t n = 0;; ++n) Save(path, versions[1 + n % (versions.size() - 1)]);
    }
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string bytes = ReadBytes(path);
    ASSERT_NE(std::find(versions.begin(), versions.end(), bytes), versions.end())
        << "round " << round;
    const auto names = folder.Names();
    ASSERT_LE(names.size(), 2u) << "round " << round << ": strays pile up";
    roundsWithStray += names.size() == 2;
  }
  // Named temporary files would be seen in most rounds; the unnamed one only in that moment.
  EXPECT_LT(roundsWithStray, kRounds / 4) << "a kill while writing left a named file";
  ASSERT_TRUE(Save(path, kNew));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

TEST(SafeSave, SavesAPathNearTheSystemsLimit) {
  ScratchFolder folder;
  std::string deep = folder.Root().string();
  constexpr std::size_t kPathBytes = 4086;  // the temporary file's name would not fit beside it
  while (deep.size() + 1 + 200 + 1 + 20 < kPathBytes) {
    deep += "/" + std::string(200, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  const std::string path = deep + "/" + std::string(kPathBytes - deep.size() - 1, 'f');
  ASSERT_EQ(path.size(), kPathBytes);
  WriteBytes(path, kOld);
  ASSERT_TRUE(Save(path, kNew));
  EXPECT_TRUE(ReadBytes(path) == kNew);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(deep)) ++entries;
  EXPECT_EQ(entries, 1u);
}

}  // namespace
