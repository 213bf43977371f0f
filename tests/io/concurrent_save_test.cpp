// Two instances of the program saving one file at the same time: whatever order their
// saves land in, the file always holds one complete build, never a mix of the two.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "io/build_file.h"
#include "io_test_support.h"
#include "runtime/posix/save_calls.h"

namespace {

// Two builds that differ in every value and in the length of the memo, so that any mix of
// their files shows.
model::SkillBuild Instance(int which) {
  model::SkillBuild build;
  for (int skill = 1; skill <= model::kSkillCount; ++skill) build.Value(skill) = static_cast<float>(which * 100 + skill);
  build.m_strMemo = std::string(which == 1 ? 10 : 300000, which == 1 ? 'a' : 'b') + rt::Utf8ToCp932("\r\n終わり");
  return build;
}

bool SameBuild(const model::SkillBuild& a, const model::SkillBuild& b) {
  return a.values == b.values && a.m_strMemo == b.m_strMemo;
}

// A file system without unnamed files: each save's named file must survive the clean-up of
// the other's save.
int NoUnnamedFiles(int, int, mode_t) {
  errno = EOPNOTSUPP;
  return -1;
}

class ConcurrentSave : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
  }
  void TearDown() override { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
};

TEST_P(ConcurrentSave, TwoInstancesSavingOneFileLeaveOneWholeBuild) {
  ScratchFolder folder;
  const std::string path = folder.Path("shared.moe");
  const model::SkillBuild builds[] = {Instance(1), Instance(2)};
  ASSERT_EQ(io::SaveBuildFile(path, builds[0]), io::SaveResult::kOk);

  constexpr int kSaves = 60;
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      for (int n = 0; n < kSaves; ++n) {
        if (io::SaveBuildFile(path, builds[i]) != io::SaveResult::kOk) _exit(1);
      }
      _exit(0);
    }
  }
  // Meanwhile a third reads the file again and again: each load finds one of the two. Each
  // child's status is kept from the wait that reaps it; a second wait would find no child.
  int loads = 0, mixed = 0, failed = 0;
  int statuses[2] = {};
  bool ended[2] = {false, false};
  for (bool running = true; running; ++loads) {
    for (int i = 0; i < 2; ++i) {
      if (!ended[i]) ended[i] = waitpid(children[i], &statuses[i], WNOHANG) == children[i];
    }
    running = !ended[0] || !ended[1];
    model::SkillBuild loaded;
    if (!io::LoadBuildFile(path, loaded)) {
      ++failed;
      continue;
    }
    mixed += !SameBuild(loaded, builds[0]) && !SameBuild(loaded, builds[1]);
  }
  for (int status : statuses) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  EXPECT_EQ(mixed, 0) << "of " << loads << " loads";
  EXPECT_EQ(failed, 0) << "of " << loads << " loads";

  model::SkillBuild last;
  ASSERT_TRUE(io::LoadBuildFile(path, last));
  EXPECT_TRUE(SameBuild(last, builds[0]) || SameBuild(last, builds[1]));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"shared.moe"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(UnnamedAndNamedTemporaryFiles, ConcurrentSave, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "NamedTemporaryFiles" : "UnnamedFiles";
                         });

}  // namespace
