// Reading on Windows: only a regular file opens; a device name, a folder or a pipe is refused
// at once, without waiting for a console, a line or a pipe's writer, and with its reason.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "runtime/stdio_file.h"
#include "runtime/windows/device_name.h"
#include "tests/support/save_status_printer.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr unsigned kRead = rt::CStdioFile::modeRead | rt::CStdioFile::typeText;

TEST(WindowsDeviceNames, AreKnownInEveryFolderAndWithAnyExtension) {
  const struct {
    const wchar_t* path;
    bool device;
  } cases[] = {
      {L"NUL", true},
      {L"nul", true},
      {L"C:\\builds\\CON.moe", true},
      {L"dir/com1", true},
      {L"COM1 ", true},
      {L"LPT9.a.b", true},
      {L"CONIN$", true},
      {L"con:", true},
      {L"AUX..", true},
      {L"\\\\.\\C:", true},
      {L"//./pipe/x", true},
      {L"NULL", false},
      {L"CONSOLE", false},
      {L"COM10", false},
      {L"a.nul", false},
      {L"build.moe", false},
      {L"C:\\nul\\a.moe", false},
      {L"\\\\?\\C:\\a.moe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::filesystem::path(c.path).string());
    EXPECT_EQ(rt::IsDeviceName(c.path), c.device);
  }
}

TEST(WindowsRead, OnlyARegularFileOpens) {
  ScratchFolder folder;
  WriteBytes(folder.Path("a.moe"), "12.5\r\n");
  std::filesystem::create_directory(NamePath(folder.Path("d")));
  // A pipe that exists, with its server waiting: opening it would connect. Its name is this
  // process's own, since the suite also runs beside itself in another locale.
  const std::string pipeName =
      "\\\\.\\pipe\\tarnwick2-test-" + std::to_string(GetCurrentProcessId());
  const std::wstring widePipeName(pipeName.begin(), pipeName.end());
  const HANDLE pipe = CreateNamedPipeW(widePipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                                       1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const rt::SaveStatus notRegular = rt::SaveStatus::NotRegularFile();
  const struct {
    std::string path;
    rt::SaveStatus reason;
  } cases[] = {
      {"NUL", notRegular},
      {"CON", notRegular},
      {"COM1", notRegular},
      {folder.Path("nul.moe"), notRegular},
      {folder.Path("d"), rt::SaveStatus::SystemError(EISDIR)},
      {pipeName, notRegular},
      {folder.Path("missing.moe"), rt::SaveStatus::SystemError(ENOENT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    rt::CStdioFile file;
    rt::SaveStatus reason;
    EXPECT_FALSE(file.Open(c.path, kRead, &reason));
    EXPECT_EQ(reason, c.reason);
  }
  CloseHandle(pipe);
  rt::CStdioFile file;
  ASSERT_TRUE(file.Open(folder.Path("a.moe"), kRead));
  EXPECT_EQ(file.GetLength(), 6u);
  std::string line;
  EXPECT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "12.5");
}

}  // namespace
