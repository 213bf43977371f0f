// The safe save on Windows: what it refuses keeps the old file, a refused folder and a file
// with several names are written in place, and a killed save leaves nothing behind.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/recovery_copy.h"
#include "runtime/safe_save_file.h"
#include "runtime/windows/save_calls.h"
#include "tests/support/full_disk.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/windows/other_program.h"

namespace {

std::wstring Wide(const std::string& path) {
  std::wstring wide;
  rt::Utf8ToWide(path, wide);
  return wide;
}

// The tasks this program does as the other program of a test, before main.
const bool kOtherProgram = [] {
  const std::wstring task = OtherProgramVariable(kTaskVariable);
  if (task.empty()) return false;
  const std::wstring path = OtherProgramVariable(kPathVariable);
  if (task == L"hold") {
    // As an editor that keeps the file open and lets others read it only.
    CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  } else if (task == L"hold-writable") {
    // As a program that lets others write the file but not delete or replace it.
    CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                OPEN_EXISTING, 0, nullptr);
  } else if (task == L"save") {
    static rt::SafeSaveFile file;
    if (!file.Open(rt::WideToUtf8(path)) || !file.Write("new")) ExitProcess(1);
  } else if (task == L"save-in-place") {
    // Stops in the first write over the old bytes, to be killed there.
    rt::g_safeSaveCalls.write = [](HANDLE, const void*, DWORD, DWORD*) -> BOOL {
      TellReadyAndWait();
      return FALSE;
    };
    rt::SafeSaveFile file;
    if (!file.Open(rt::WideToUtf8(path)) || !file.Write("new")) ExitProcess(1);
    file.Commit();
    ExitProcess(1);
  }
  TellReadyAndWait();
  return true;
}();

rt::SaveStatus Save(const std::string& path, const std::string& bytes) {
  rt::SafeSaveFile file;
  if (const rt::SaveStatus opened = file.Open(path); !opened) return opened;
  if (const rt::SaveStatus written = file.Write(bytes); !written) return written;
  return file.Commit();
}

TEST(WindowsSafeSave, ReplacesOrCreatesTheFileAndLeavesNoTemporary) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), "old");
  EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus());
  EXPECT_EQ(Save(folder.Path("b.moe"), "made"), rt::SaveStatus());
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "new");
  EXPECT_EQ(ReadBytes(folder.Path("b.moe")), "made");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
  // The new file is not left hidden as the temporary file was, and a hidden one stays so.
  EXPECT_FALSE(GetFileAttributesW(Wide(folder.Path("a.moe")).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(GetFileAttributesW(Wide(folder.Path("b.moe")).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  WriteBytes(folder.Path("c.moe"), "old");
  SetFileAttributesW(Wide(folder.Path("c.moe")).c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Save(folder.Path("c.moe"), "new"), rt::SaveStatus());
  EXPECT_TRUE(GetFileAttributesW(Wide(folder.Path("c.moe")).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

struct Refusal {
  const char* what;
  void (*prepare)(const ScratchFolder& folder);
  std::string target;
  rt::SaveStatus reason;
};

TEST(WindowsSafeSave, WhatItRefusesKeepsTheOldFile) {
  const Refusal refusals[] = {
      {"read-only file",
       [](const ScratchFolder& f) {
         SetFileAttributesW(Wide(f.Path("a.moe")).c_str(), FILE_ATTRIBUTE_READONLY);
       },
       "a.moe", rt::SaveStatus::SystemError(EACCES)},
      {"a folder in its place",
       [](const ScratchFolder& f) { std::filesystem::create_directory(NamePath(f.Path("d"))); },
       "d", rt::SaveStatus::SystemError(EISDIR)},
      {"missing folder", [](const ScratchFolder&) {}, "missing/a.moe",
       rt::SaveStatus::SystemError(ENOENT)},
      {"device name", [](const ScratchFolder&) {}, "NUL", rt::SaveStatus::NotRegularFile()},
      {"device name with extension", [](const ScratchFolder&) {}, "com1.moe",
       rt::SaveStatus::NotRegularFile()},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    ScratchFolder folder;
    WriteBytes(folder.Path("a.moe"), "old");
    refusal.prepare(folder);
    const std::vector<std::string> before = folder.Names();
    EXPECT_EQ(Save(folder.Path(refusal.target), "new"), refusal.reason);
    EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "old");
    EXPECT_EQ(folder.Names(), before);
    SetFileAttributesW(Wide(folder.Path("a.moe")).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(WindowsSafeSave, AFileAnotherProgramHoldsOpenIsNotReplaced) {
  for (const wchar_t* task : {L"hold", L"hold-writable"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(task)));
    ScratchFolder folder, signals;
    WriteBytes(folder.Path("a.moe"), "old");
    OtherProgram holder(task, folder.Path("a.moe"), signals.Path("ready"));
    EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus::SystemError(EBUSY));
    holder.Kill();
    EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
  }
}

TEST(WindowsSafeSave, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), "old");
  {
    FullDisk full;
    EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus::SystemError(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

HANDLE RefuseNewFiles(const wchar_t*, DWORD, DWORD, DWORD, DWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}

// Restores the system's calls however a test ends.
struct SystemCallsAfterwards {
  ~SystemCallsAfterwards() { rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls; }
};

TEST(WindowsSafeSave, AFolderThatRefusesNewFilesGetsTheFileWrittenInPlace) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), "a longer old content");
  SystemCallsAfterwards restore;
  rt::g_safeSaveCalls.createFile = RefuseNewFiles;
  EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus());
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "new");
  // No file of its own may be made there, and none is written in place where none was.
  EXPECT_EQ(Save(folder.Path("b.moe"), "new"), rt::SaveStatus::SystemError(EACCES));
  // A write that fails part way puts the old bytes back, at their old size.
  FullDisk full;
  EXPECT_EQ(Save(folder.Path("a.moe"), "other bytes"), rt::SaveStatus::SystemError(ENOSPC));
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "new");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

TEST(WindowsSafeSave, AFileWithSeveralNamesKeepsThemAll) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(folder.Path("b.moe")).c_str(),
                              Wide(folder.Path("a.moe")).c_str(), nullptr));
  EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus());
  EXPECT_EQ(ReadBytes(folder.Path("b.moe")), "new");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
}

TEST(WindowsSafeSave, AKilledSaveLeavesTheOldFileAndNoTemporary) {
  ScratchFolder folder, signals;
  WriteBytes(folder.Path("a.moe"), "old");
  OtherProgram saver(L"save", folder.Path("a.moe"), signals.Path("ready"));
  EXPECT_EQ(folder.Names().size(), 2u) << "the save's temporary file stands beside the target";
  saver.Kill();
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.moe"});
}

// The old bytes of a file written in place wait in a recovery copy until the write is through.
TEST(WindowsSafeSave, AnInPlaceSaveKeepsARecoveryCopyUntilItIsThrough) {
  ScratchFolder folder, signals;
  WriteBytes(folder.Path("a.moe"), "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(folder.Path("b.moe")).c_str(),
                              Wide(folder.Path("a.moe")).c_str(), nullptr));
  EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus());
  {
    FullDisk full;  // the old bytes go back
    EXPECT_EQ(Save(folder.Path("a.moe"), "other"), rt::SaveStatus::SystemError(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(folder.Path("a.moe")), "new");
  EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{});
  {
    OtherProgram saver(L"save-in-place", folder.Path("a.moe"), signals.Path("ready"));
    EXPECT_EQ(rt::FindRecoveryCopies(), std::vector<std::string>{}) << "a live save's copy";
    saver.Kill();
  }
  const std::vector<std::string> copies = rt::FindRecoveryCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), "new");
  EXPECT_EQ(NameText(NamePath(copies[0]).filename()).substr(0, 2), "a.");
  std::filesystem::remove(NamePath(copies[0]));
}

TEST(WindowsSafeSave, ASaveRemovesWhatAKilledOneLeftButNotALiveOnesFile) {
  ScratchFolder folder;
  WriteBytes(folder.Path(".tarnwick2-save-left"), "killed between keeping and renaming");
  rt::SafeSaveFile live;
  ASSERT_EQ(live.Open(folder.Path("b.moe")), rt::SaveStatus());
  ASSERT_EQ(live.Write("live"), rt::SaveStatus());
  EXPECT_EQ(Save(folder.Path("a.moe"), "new"), rt::SaveStatus());
  EXPECT_EQ(live.Commit(), rt::SaveStatus());
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.moe", "b.moe"}));
  EXPECT_EQ(ReadBytes(folder.Path("b.moe")), "live");
}

}  // namespace
