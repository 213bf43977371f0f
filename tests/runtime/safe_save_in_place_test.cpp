// Writing in place where no file can be made beside the target, and for a file with
// several names, run as a user without root's rights where the test runs as root.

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
#include "tests/support/scratch_folder.h"
#include "tests/support/small_tmpfs.h"

namespace {

namespace fs = std::filesystem;
using namespace safe_save_test;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_ino;
}

// Where nobody may not make a file beside the target, or not replace it, but may write the
// target itself, the target is written in place and keeps its owner and inode.
TEST(SafeSave, WritesInPlaceWhereNoFileCanBeMadeBesideTheTarget) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  struct Case {
    const char* name;
    mode_t folderMode;
    uid_t fileOwner;
    mode_t fileMode;
    bool saved;
    bool inPlace;
  };
  const Case cases[] = {
      {"nobody's file in a folder nobody cannot write", 0755, kNobody, 0644, true, true},
      {"a shared writable file in a folder nobody cannot write", 0755, 0, 0666, true, true},
      {"nobody's file in a sticky folder of root", 01777, kNobody, 0644, true, false},
      {"root's writable file in a sticky folder of root", 01777, 0, 0666, true, true},
      // Renaming would give root's file to nobody and take it from its group.
      {"root's writable file in a folder nobody may write", 0777, 0, 0666, true, true},
      {"root's file nobody may not write", 0777, 0, 0644, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.Root().c_str(), 0755), 0);  // nobody reaches the folder inside
    const std::string folder = scratch.Path("shared"), path = folder + "/a.moe";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    WriteBytes(path, std::string(3000, 'o'));  // longer than the new bytes
    ASSERT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const ino_t inode = InodeOf(path);

    EXPECT_EQ(AsNobody([&] { return Save(path, kNew); }), c.saved);
    EXPECT_TRUE(ReadBytes(path) == (c.saved ? kNew : std::string(3000, 'o')));
    EXPECT_EQ(ModeOf(path), c.fileMode);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.fileOwner);
    EXPECT_EQ(st.st_gid, c.fileOwner);
    if (c.inPlace) {
      EXPECT_EQ(st.st_ino, inode);
    }
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "a.moe");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

TEST(SafeSave, WritesNothingWithoutRights) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  ScratchFolder folder;
  ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);
  fs::create_directory(folder.Path("locked"));
  WriteBytes(folder.Path("theirs.moe"), kOld);
  ASSERT_EQ(chmod(folder.Path("theirs.moe").c_str(), 0644), 0);
  EXPECT_FALSE(AsNobody([&] { return Save(folder.Path("locked/new.moe"), kNew); }));
  EXPECT_FALSE(AsNobody([&] { return Save(folder.Path("theirs.moe"), kNew); }));
  EXPECT_TRUE(fs::is_empty(folder.Path("locked")));
  EXPECT_EQ(ReadBytes(folder.Path("theirs.moe")), kOld);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"locked", "theirs.moe"}));
}

// A file with a second name is written in place, so that both names see the new bytes; a
// write that fails part way puts the old bytes back.
TEST(SafeSave, AFileWithSeveralNamesIsWrittenInPlace) {
  const std::string old(3000, 'o');
  struct Case {
    const char* name;
    ssize_t (*write)(int, const void*, std::size_t);
    bool saved;
  };
  const Case cases[] = {
      {"saved", ::write, true},
      {"no space part way", WritePartThenNoSpace, false},
      {"no space", WriteNoSpace, false},
  };
  CallsRestorer restorer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), old);
    ASSERT_EQ(link(folder.Path("a.moe").c_str(), folder.Path("b.moe").c_str()), 0);
    rt::g_safeSaveCalls.write = c.write;
    EXPECT_EQ(Save(folder.Path("a.moe"), kNew), c.saved);
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    for (const char* name : {"a.moe", "b.moe"}) {
      EXPECT_TRUE(ReadBytes(folder.Path(name)) == (c.saved ? kNew : old)) << name;
    }
    EXPECT_EQ(InodeOf(folder.Path("a.moe")), InodeOf(folder.Path("b.moe")));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
  }
}

// In a folder nobody cannot write, the in-place write that fails part way puts the old
// bytes back.
TEST(SafeSave, AnInPlaceWriteThatFailsPartWayPutsTheOldBytesBack) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  ScratchFolder folder;
  ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);
  WriteBytes(folder.Path("a.moe"), kOld);  // shorter than the new bytes
  ASSERT_EQ(chown(folder.Path("a.moe").c_str(), kNobody, kNobody), 0);
  CallsRestorer restorer;
  rt::g_safeSaveCalls.write = WritePartThenNoSpace;
  EXPECT_FALSE(AsNobody([&] { return Save(folder.Path("a.moe"), kNew); }));
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOld);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

TEST(SafeSave, OnAFullFileSystemTheOldFileStaysAsItWas) {
  ScratchFolder folder;
  SmallTmpfs disk(folder.Root().string(), 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why() << " (the injected write errors above stand in)";
  const std::string path = folder.Path("a.moe");
  WriteBytes(path, kOld);
  ASSERT_TRUE(SmallTmpfs::FillUp(folder.Path("filler")));
  const auto names = folder.Names();
  const std::string larger(100 * 1024, 'n');  // more than the whole file system

  EXPECT_FALSE(Save(path, larger));
  EXPECT_FALSE(Save(path, kNew));  // not even a small file fits any more
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(folder.Names(), names);

  // With room again, the same file saves.
  std::filesystem::remove(folder.Path("filler"));
  EXPECT_FALSE(Save(path, larger));
  ASSERT_TRUE(Save(path, kNew));
  EXPECT_TRUE(ReadBytes(path) == kNew);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

TEST(SafeSave, ReplacesTheFileALinkPointsTo) {
  ScratchFolder folder;
  fs::create_directories(folder.Path("real/sub"));
  fs::create_directory(folder.Path("links"));
  WriteBytes(folder.Path("real/sub/a.moe"), kOld);
  ASSERT_EQ(chmod(folder.Path("real/sub/a.moe").c_str(), 0640), 0);
  // links/first -> links/second (relative) -> real/sub/a.moe (absolute)
  fs::create_symlink(folder.Path("real/sub/a.moe"), folder.Path("links/second"));
  fs::create_symlink("second", folder.Path("links/first"));

  ASSERT_TRUE(Save(folder.Path("links/first"), kNew));
  EXPECT_TRUE(fs::is_symlink(folder.Path("links/first")));
  EXPECT_TRUE(fs::is_symlink(folder.Path("links/second")));
  EXPECT_TRUE(ReadBytes(folder.Path("real/sub/a.moe")) == kNew);
  EXPECT_EQ(ModeOf(folder.Path("real/sub/a.moe")), 0640u);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"links", "real"}));
  EXPECT_EQ(fs::directory_iterator(folder.Path("real/sub"))->path().filename(), "a.moe");

  // A link whose file does not exist yet creates that file.
  fs::create_symlink("../real/new.moe", folder.Path("links/dangling"));
  ASSERT_TRUE(Save(folder.Path("links/dangling"), kNew));
  EXPECT_TRUE(fs::is_symlink(folder.Path("links/dangling")));
  EXPECT_TRUE(ReadBytes(folder.Path("real/new.moe")) == kNew);
}

}  // namespace
