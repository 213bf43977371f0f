#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/safe_save.h"
#include "scratch_folder.h"
#include "small_tmpfs.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old build\r\n\x81\x60\r\n";
const std::string kNew(1000, 'n');  // long enough to be written in more than one piece

// Saves bytes to path in one go; false when any step fails.
bool Save(const std::string& path, const std::string& bytes) {
  rt::SafeSaveFile file;
  return file.Open(path) && file.Write(bytes) && file.Commit();
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Puts the system calls back after a test replaced some of them.
struct CallsRestorer {
  ~CallsRestorer() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
};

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

TEST(SafeSave, WritesNothingWithoutRights) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser has every right";
  ScratchFolder folder;
  fs::create_directory(folder.Path("locked"));
  WriteBytes(folder.Path("locked/mine.moe"), kOld);
  WriteBytes(folder.Path("theirs.moe"), kOld);
  chmod(folder.Path("theirs.moe").c_str(), 0044);
  chmod(folder.Path("locked").c_str(), 0555);
  EXPECT_FALSE(Save(folder.Path("locked/new.moe"), kNew));
  EXPECT_FALSE(Save(folder.Path("locked/mine.moe"), kNew));  // no temporary file can go there
  EXPECT_FALSE(Save(folder.Path("theirs.moe"), kNew));
  EXPECT_EQ(ReadBytes(folder.Path("locked/mine.moe")), kOld);
  chmod(folder.Path("theirs.moe").c_str(), 0644);
  EXPECT_EQ(ReadBytes(folder.Path("theirs.moe")), kOld);
}

// Failing stand-ins for the system calls. The partial write lets part of the data through
// first, as a disk that fills up does.
ssize_t WriteNoSpace(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}
ssize_t WritePartThenNoSpace(int fd, const void* data, std::size_t size) {
  if (size > 600) return write(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}
ssize_t WriteNothing(int, const void*, std::size_t) { return 0; }
int FsyncIoError(int) {
  errno = EIO;
  return -1;
}
int CloseIoError(int fd) {
  close(fd);
  errno = EIO;
  return -1;
}
int RenameFails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST(SafeSave, AFailureAfterOpeningLeavesTheOldFileAsItWas) {
  struct Case {
    const char* name;
    rt::SafeSaveCalls calls;
  };
  const rt::SafeSaveCalls system = rt::kSystemSafeSaveCalls;
  const Case cases[] = {
      {"no space", {WriteNoSpace, system.fsync, system.close, system.rename}},
      {"no space part way", {WritePartThenNoSpace, system.fsync, system.close, system.rename}},
      {"write makes no progress", {WriteNothing, system.fsync, system.close, system.rename}},
      {"fsync fails", {system.write, FsyncIoError, system.close, system.rename}},
      {"close fails", {system.write, system.fsync, CloseIoError, system.rename}},
      {"rename fails", {system.write, system.fsync, system.close, RenameFails}},
  };
  CallsRestorer restorer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), kOld);
    rt::g_safeSaveCalls = c.calls;
    EXPECT_FALSE(Save(folder.Path("a.moe"), kNew));
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    EXPECT_EQ(ReadBytes(folder.Path("a.moe")), kOld);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
  }
}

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
int DieBeforeRename(const char*, const char*) {
  kill(getpid(), SIGKILL);
  return -1;
}

TEST(SafeSave, AKilledSaveLeavesTheOldFileAndDoesNotHinderTheNext) {
  struct Case {
    const char* name;
    void (*arm)();
  };
  const Case cases[] = {
      {"killed while writing", [] { rt::g_safeSaveCalls.write = WriteHalfThenDie; }},
      {"killed after writing, before the flush", [] { rt::g_safeSaveCalls.fsync = DieBeforeFsync; }},
      {"killed between the write and the rename", [] { rt::g_safeSaveCalls.rename = DieBeforeRename; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Path("a.moe");
    WriteBytes(path, kOld);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      c.arm();
      Save(path, kNew);
      _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(path), kOld);
    const auto afterKill = folder.Names();
    ASSERT_EQ(afterKill.size(), 2u) << "the killed save's temporary file";

    // The same save again, and once more: each finds its own name beside the stray one.
    ASSERT_TRUE(Save(path, kNew));
    ASSERT_TRUE(Save(path, kNew + "2"));
    EXPECT_TRUE(ReadBytes(path) == kNew + "2");
    EXPECT_EQ(folder.Names(), afterKill);
  }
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
