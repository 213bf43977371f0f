// Reading on Windows: only a regular file opens; a device name, a folder or a pipe is refused
// at once, without waiting for a console, a line or a pipe's writer.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "runtime/stdio_file.h"
#include "runtime/windows/device_name.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr unsigned kRead = rt::CStdioFile::modeRead | rt::CStdioFile::typeText;

TEST(WindowsDeviceNames, AreKnownInEveryFolderAndWithAnyExtension) {
  const struct {
    const wchar_t* path;
    bool device;
  } cases[] = {
      {L"NUL", true},          {L"nul", true},           {L"C:\\builds\\CON.moe", true},
      {L"dir/com1", true},     {L"COM1 ", true},         {L"LPT9.a.b", true},
      {L"CONIN$", true},       {L"con:", true},          {L"AUX..", true},
      {L"\\\\.\\C:", true},    {L"//./pipe/x", true},    {L"NULL", false},
      {L"CONSOLE", false},     {L"COM10", false},        {L"a.nul", false},
      {L"build.moe", false},   {L"C:\\nul\\a.moe", false}, {L"\\\\?\\C:\\a.moe", false},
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
  // A pipe that exists, with its server waiting: opening it would connect.
  const HANDLE pipe = CreateNamedPipeW(L"\\\\.\\pipe\\tarnwick2-test", PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0,
                                       0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  for (const std::string& path : {std::string("NUL"), std::string("CON"), std::string("COM1"),
                                  folder.Path("nul.moe"), folder.Path("d"), std::string("\\\\.\\pipe\\tarnwick2-test"),
                                  folder.Path("missing.moe")}) {
    SCOPED_TRACE(path);
    rt::CStdioFile file;
    EXPECT_FALSE(file.Open(path, kRead));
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
