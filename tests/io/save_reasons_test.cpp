// A failed save says why: the system's error, a non-file in the file's place or the size
// limit, whatever calls the save made after the one that failed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "io/build_file.h"
#include "io/text_export.h"
#include "io_test_support.h"
#include "runtime/posix/save_calls.h"
#include "tests/support/as_nobody.h"
#include "tests/support/small_tmpfs.h"

namespace {

namespace fs = std::filesystem;
using Kind = io::SaveResult::Kind;

struct Writer {
  const char* name;
  io::SaveResult (*write)(const std::string&, const model::SkillBuild&);
};
const Writer kWriters[] = {
    {"build file", io::SaveBuildFile},
    {"export", [](const std::string& path,
                  const model::SkillBuild& build) { return io::ExportBuildText(path, build); }},
};

io::SaveResult Failed(Kind kind, int error) { return {kind, rt::SaveStatus::SystemError(error)}; }

// Stand-ins that fail as the system would, and then leave errno as a later call might.
ssize_t WriteNoSpace(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}
int FsyncIoError(int) {
  errno = EIO;
  return -1;
}
int RenameCrossDevice(int, const char*, int, const char*) {
  errno = EXDEV;
  return -1;
}

struct CallsRestorer {
  ~CallsRestorer() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
};

TEST(SaveReasons, EachFailureCarriesTheSystemsReason) {
  struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> prepare;
    const char* path;
    io::SaveResult expected;
  };
  const Case cases[] = {
      {"missing folder", [](const ScratchFolder&) {}, "missing/a",
       Failed(Kind::kCannotCreate, ENOENT)},
      {"folder in the file's place",
       [](const ScratchFolder& f) { fs::create_directory(f.Path("a")); }, "a",
       Failed(Kind::kCannotCreate, EISDIR)},
      {"a name ending in a slash", [](const ScratchFolder&) {}, "",
       Failed(Kind::kCannotCreate, EISDIR)},
      {"file in the folder's place", [](const ScratchFolder& f) { WriteBytes(f.Path("sub"), "x"); },
       "sub/a", Failed(Kind::kCannotCreate, ENOTDIR)},
      {"read-only file",
       [](const ScratchFolder& f) {
         WriteBytes(f.Path("a"), "old");
         chmod(f.Path("a").c_str(), 0444);
       },
       "a", Failed(Kind::kCannotCreate, EACCES)},
      {"link loop",
       [](const ScratchFolder& f) {
         fs::create_symlink("b", f.Path("a"));
         fs::create_symlink("a", f.Path("b"));
       },
       "a", Failed(Kind::kCannotCreate, ELOOP)},
      {"pipe in the file's place",
       [](const ScratchFolder& f) { mkfifo(f.Path("a").c_str(), 0644); },
       "a",
       {Kind::kCannotCreate, rt::SaveStatus::NotRegularFile()}},
      {"no space", [](const ScratchFolder&) { rt::g_safeSaveCalls.write = WriteNoSpace; }, "a",
       Failed(Kind::kWriteFailed, ENOSPC)},
      {"flush fails", [](const ScratchFolder&) { rt::g_safeSaveCalls.fsync = FsyncIoError; }, "a",
       Failed(Kind::kWriteFailed, EIO)},
      {"rename fails",
       [](const ScratchFolder& f) {
         WriteBytes(f.Path("a"), "old");
         rt::g_safeSaveCalls.renameat = RenameCrossDevice;
       },
       "a", Failed(Kind::kWriteFailed, EXDEV)},
  };
  CallsRestorer restorer;
  for (const Writer& w : kWriters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      ScratchFolder folder;
      c.prepare(folder);
      const io::SaveResult result = w.write(folder.Path(c.path), SampleBuild());
      rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
      EXPECT_EQ(result, c.expected);
    }
  }
}

// Another user's file in a folder this user may not write: the in-place write's own reason.
TEST(SaveReasons, AFileNobodyMayNotWriteIsRefusedWithoutRights) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as user nobody";
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    ScratchFolder folder;
    ASSERT_EQ(chmod(folder.Root().c_str(), 0755), 0);
    WriteBytes(folder.Path("a"), "old");
    ASSERT_EQ(chmod(folder.Path("a").c_str(), 0644), 0);
    EXPECT_TRUE(AsNobody(
        [&] { return w.write(folder.Path("a"), {}) == Failed(Kind::kCannotCreate, EACCES); }));
    EXPECT_TRUE(AsNobody(
        [&] { return w.write(folder.Path("new"), {}) == Failed(Kind::kCannotCreate, EACCES); }));
  }
}

TEST(SaveReasons, AFullDiskSaysNoSpace) {
  ScratchFolder folder;
  SmallTmpfs disk(folder.Root().string(), 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  WriteBytes(folder.Path("a"), "old");
  ASSERT_TRUE(SmallTmpfs::FillUp(folder.Path("filler")));
  model::SkillBuild build;
  build.m_strMemo.assign(8 * 1024, 'm');
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.write(folder.Path("a"), build), Failed(Kind::kWriteFailed, ENOSPC));
    EXPECT_EQ(ReadBytes(folder.Path("a")), "old");
  }
}

TEST(SaveReasons, ABuildAboveTheSizeLimitSaysSo) {
  ScratchFolder folder;
  model::SkillBuild build;
  build.m_strMemo.assign(io::kMaxBuildFileSize, 'm');
  EXPECT_EQ(io::SaveBuildFile(folder.Path("a"), build),
            (io::SaveResult{Kind::kWriteFailed, rt::SaveStatus::TooLarge()}));
}

}  // namespace
