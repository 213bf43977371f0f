// The safe save: a new file, the old one kept on every failure, the named fallback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/posix/save_calls.h"
#include "runtime/safe_save_file.h"
#include "safe_save_support.h"
#include "tests/support/as_nobody.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/small_tmpfs.h"

namespace {

namespace fs = std::filesystem;
using namespace safe_save_test;

TEST(SafeSave, CreatesANewFileWithTheUsualPermissions) {
  ScratchFolder folder;
  ASSERT_TRUE(Save(folder.Path("new.moe"), kNew));
  EXPECT_TRUE(ReadBytes(folder.Path("new.moe")) == kNew);
  EXPECT_EQ(ModeOf(folder.Path("new.moe")), 0666 & ~CurrentUmask());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.moe"});
}

TEST(SafeSave, KeepsTheTargetsPermissionBits) {
  for (mode_t mode : {0600, 0640, 0604, 0755, 0660}) {
    SCOPED_TRACE(mode);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), kOld);
    ASSERT_EQ(chmod(folder.Path("a.moe").c_str(), mode), 0);
    ASSERT_TRUE(Save(folder.Path("a.moe"), kNew));
    EXPECT_EQ(ModeOf(folder.Path("a.moe")), mode);
    EXPECT_TRUE(ReadBytes(folder.Path("a.moe")) == kNew);
  }
}

TEST(SafeSave, WritesNothingWhereTheFileCannotBeCreated) {
  struct Case {
    const char* name;
    void (*prepare)(const ScratchFolder&);
    const char* path;
  };
  const Case cases[] = {
      {"read-only target",
       [](const ScratchFolder& f) {
         WriteBytes(f.Path("a.moe"), kOld);
         chmod(f.Path("a.moe").c_str(), 0444);
       },
       "a.moe"},
      {"missing folder", [](const ScratchFolder&) {}, "missing/a.moe"},
      {"folder in the file's place",
       [](const ScratchFolder& f) { fs::create_directory(f.Path("a.moe")); }, "a.moe"},
      {"file in the folder's place",
       [](const ScratchFolder& f) { WriteBytes(f.Path("sub"), kOld); }, "sub/a.moe"},
      {"name that is a folder", [](const ScratchFolder&) {}, "."},
      {"read-only target behind a link",
       [](const ScratchFolder& f) {
         WriteBytes(f.Path("real.moe"), kOld);
         chmod(f.Path("real.moe").c_str(), 0444);
         fs::create_symlink("real.moe", f.Path("a.moe"));
       },
       "a.moe"},
      {"link loop",
       [](const ScratchFolder& f) {
         fs::create_symlink("b.moe", f.Path("a.moe"));
         fs::create_symlink("a.moe", f.Path("b.moe"));
       },
       "a.moe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    c.prepare(folder);
    const auto namesBefore = folder.Names();
    const std::string oldBytes = ReadBytes(folder.Path("a.moe"));
    rt::SafeSaveFile file;
    EXPECT_FALSE(file.Open(folder.Path(c.path)));
    EXPECT_FALSE(file.Write(kNew));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(folder.Names(), namesBefore);
    EXPECT_EQ(ReadBytes(folder.Path("a.moe")), oldBytes);
  }
  rt::SafeSaveFile file;
  EXPECT_FALSE(file.Open(""));
}


TEST(SafeSave, AFailureAfterOpeningLeavesTheOldFileAsItWas) {
  struct Case {
    const char* name;
    void (*arm)(rt::SafeSaveCalls&);
  };
  const Case failures[] = {
      {"no space", [](rt::SafeSaveCalls& c) { c.write = WriteNoSpace; }},
      {"no space part way", [](rt::SafeSaveCalls& c) { c.write = WritePartThenNoSpace; }},
      {"write makes no progress", [](rt::SafeSaveCalls& c) { c.write = WriteNothing; }},
      {"fsync fails", [](rt::SafeSaveCalls& c) { c.fsync = FsyncIoError; }},
      {"close fails", [](rt::SafeSaveCalls& c) { c.close = CloseIoError; }},
      {"rename fails", [](rt::SafeSaveCalls& c) { c.renameat = RenameFails; }},
  };
  CallsRestorer restorer;
  for (bool unnamed : {true, false}) {
    for (const Case& c : failures) {
      SCOPED_TRACE(std::string(c.name) + (unnamed ? "" : ", named temporary file"));
      ScratchFolder folder;
      WriteBytes(folder.Path("a.moe"), kOld);
      if (!unnamed) rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
      c.arm(rt::g_safeSaveCalls);
      EXPECT_FALSE(Save(folder.Path("a.moe"), kNew));
      rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
      EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOld);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
    }
  }
}

// A failed write ends the save at once: nothing is left beside the target while the object
// lives on, and what a careless caller does next writes nothing.
TEST(SafeSave, AFailedWriteEndsTheSave) {
  CallsRestorer restorer;
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), kOld);
    if (!unnamed) rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
    rt::SafeSaveFile file;
    ASSERT_TRUE(file.Open(folder.Path("a.moe")));
    rt::g_safeSaveCalls.write = WriteNoSpace;
    EXPECT_EQ(file.Write(kNew), rt::SaveStatus::SystemError(ENOSPC));
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
    EXPECT_EQ(file.Write(kNew), rt::SaveStatus::SystemError(EBADF));
    EXPECT_EQ(file.Commit(), rt::SaveStatus::SystemError(EBADF));
    EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOld);
  }
}

TEST(SafeSave, WithoutUnnamedFilesANamedTemporaryFileIsUsed) {
  CallsRestorer restorer;
  rt::g_safeSaveCalls.openUnnamed = NoUnnamedFiles;
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), kOld);
  ASSERT_EQ(chmod(folder.Path("a.moe").c_str(), 0640), 0);
  ASSERT_TRUE(Save(folder.Path("a.moe"), kNew));
  EXPECT_TRUE(ReadBytes(folder.Path("a.moe")) == kNew);
  EXPECT_EQ(ModeOf(folder.Path("a.moe")), 0640u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

}  // namespace
