// Saves killed at random moments, in each way a save can go: what a kill may leave beside the
// target, and that the next save in the folder clears it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <set>

#include "runtime/posix/save_calls.h"
#include "runtime/posix/save_temporaries.h"
#include "runtime/safe_save_file.h"
#include "safe_save_support.h"
#include "tests/support/as_nobody.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace safe_save_test;

// The versions a child saves in turn: long enough that a kill often lands inside a write, and
// long and short by turns, so that a short one written over a long one is torn until the
// file is cut to its size.
std::vector<std::string> Versions() {
  std::vector<std::string> versions;
  for (int n = 0; n < 6; ++n) {
    const std::size_t size = n % 2 == 0 ? 120000 - 10000 * n : 20000 + 10000 * n;
    versions.push_back(std::string(size, static_cast<char>('a' + n)));
  }
  return versions;
}

bool IsTemporary(const std::string& name) { return name.rfind(rt::kSaveTemporaryPrefix, 0) == 0; }

struct Mode {
  const char* name;
  bool named;     // no unnamed files: the named fallback
  bool asNobody;  // saved by user nobody, as for another user's file
  mode_t folderMode;
  bool newFiles;     // each save makes a new file
  bool mayLeaveOne;  // a kill can leave one temporary file (a name is unavoidable)
  bool inPlace;      // the target itself is written: another's file, or one with two names
};

// A torn file must come with a recovery copy of a whole version: the copies in folder are
// checked and removed, and a torn file is put back as the user would put it back.
void CheckInPlaceRound(const std::string& path, const std::string& copies,
                       const std::vector<std::string>& versions, int round) {
  const auto whole = [&](const std::string& bytes) {
    return std::find(versions.begin(), versions.end(), bytes) != versions.end();
  };
  std::string copy;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(copies, error)) {
    copy = ReadBytes(entry.path().string());
    EXPECT_TRUE(whole(copy)) << "round " << round << ": a half recovery copy";
    EXPECT_EQ(ModeOf(entry.path().string()), 0600u);
    std::filesystem::remove(entry.path());
  }
  if (whole(ReadBytes(path))) return;
  ASSERT_TRUE(whole(copy)) << "round " << round << ": torn, and no copy of the old build";
  WriteBytes(path, copy);
}

class KilledSaves : public ::testing::TestWithParam<Mode> {};

TEST_P(KilledSaves, LeaveAWholeFileOrItsCopyAndNoOpenTemporary) {
  const Mode mode = GetParam();
  if (mode.asNobody && geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  CallsRestorer restorer;
  if (mode.named) rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
  ScratchFolder scratch;
  ASSERT_EQ(chmod(scratch.Root().c_str(), 0755), 0);
  const std::string folder = scratch.Path("shared"), path = folder + "/a.moe";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::vector<std::string> versions = Versions();
  WriteBytes(path, versions[0]);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);  // root's file that others may write
  if (mode.inPlace && !mode.asNobody) {
    ASSERT_EQ(link(path.c_str(), (path + "2").c_str()), 0);
  }
  ASSERT_EQ(chmod(folder.c_str(), mode.folderMode), 0);
  const std::string copies =
      RecoveryFolderIn(mode.asNobody ? NobodysCacheHome() : ScratchCacheHome());
  const auto saveLoop = [&](int round) {
    if (mode.asNobody && !BecomeNobody()) {
      _exit(3);
    }
    for (std::size_t n = 1;; ++n) {
      const std::string target =
          mode.newFiles ? folder + "/" + std::to_string(round) + "-" + std::to_string(n) : path;
      if (!Save(target, versions[n % versions.size()])) _exit(4);
    }
  };
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(0, 3000);

  constexpr int kRounds = 250;
  std::set<std::string> leftovers;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveLoop(round);
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed: status " << WEXITSTATUS(status);
    if (mode.inPlace) CheckInPlaceRound(path, copies, versions, round);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (!IsTemporary(name) && !mode.inPlace) {
        const std::string bytes = ReadBytes(entry.path().string());
        ASSERT_NE(std::find(versions.begin(), versions.end(), bytes), versions.end())
            << "round " << round << ": " << name << " is torn";
        if (mode.newFiles) std::filesystem::remove(entry.path());  // the next round looks less
        continue;
      }
      if (!IsTemporary(name)) continue;
      ASSERT_TRUE(mode.mayLeaveOne) << "round " << round << " left " << name;
      if (!leftovers.insert(name).second) continue;
      // What a named file a kill leaves is 0600 up to the rename: the mode of the file it
      // becomes comes after it. It is always the saver's own.
      const mode_t leftMode = ModeOf(entry.path().string());
      EXPECT_EQ(leftMode, 0600u) << "round " << round;
    }
  }
  // The next save in the folder removes what killed ones left.
  ASSERT_TRUE(mode.asNobody ? AsNobody([&] { return Save(path, kNew); }) : Save(path, kNew));
  std::size_t temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    temporaries += IsTemporary(entry.path().filename().string());
  }
  EXPECT_EQ(temporaries, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayASaveGoes, KilledSaves,
    ::testing::Values(Mode{"NewFiles", false, false, 0700, true, false, false},
                      Mode{"NewFilesNamedTemporary", true, false, 0700, true, true, false},
                      Mode{"ReplacingNamedTemporary", true, false, 0700, false, true, false},
                      Mode{"AnothersFileInAStickyFolder", false, true, 01777, false, false, true},
                      Mode{"AnothersFileInAStickyFolderNamedTemporary", true, true, 01777, false,
                           false, true},
                      Mode{"AnothersFileInASharedFolder", false, true, 0777, false, false, true},
                      Mode{"AFileWithTwoNames", false, false, 0700, false, false, true}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
