#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "as_nobody.h"
#include "runtime/safe_save.h"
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
int RenameFails(int, const char*, int, const char*) {
  errno = EXDEV;
  return -1;
}
// A file system without unnamed files, as some network and older ones are.
int NoUnnamedFiles(int, int, mode_t) {
  errno = EOPNOTSUPP;
  return -1;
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
  return names.size() == 1 + strays ? names : std::vector<std::string>{"<" + std::to_string(names.size()) + " names>"};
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
      {"killed after writing, before the flush", [](rt::SafeSaveCalls& c) { c.fsync = DieBeforeFsync; }, 0, 1},
      {"killed between naming and the rename", [](rt::SafeSaveCalls& c) { c.renameat = DieBeforeRename; }, 1, 1},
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
  const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 10;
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
    ASSERT_NE(std::find(versions.begin(), versions.end(), bytes), versions.end()) << "round " << round;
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
