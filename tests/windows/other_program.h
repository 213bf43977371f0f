#pragma once
// A second program for the tests that need one: this test program started again with a task in
// its environment, which it does before main and then waits to be ended. The tests use it to
// hold a file open as another program would, and to be killed in the middle of a save.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/windows/wide_text.h"

inline constexpr wchar_t kTaskVariable[] = L"TW_OTHER_PROGRAM_TASK";
inline constexpr wchar_t kPathVariable[] = L"TW_OTHER_PROGRAM_PATH";
inline constexpr wchar_t kReadyVariable[] = L"TW_OTHER_PROGRAM_READY";

class OtherProgram {
 public:
  // Starts the task on path (UTF-8) and returns once the program says it is done with its
  // part: a file named ready appears.
  OtherProgram(const wchar_t* task, const std::string& path, const std::string& ready) {
    std::wstring widePath, wideReady;
    rt::Utf8ToWide(path, widePath);
    rt::Utf8ToWide(ready, wideReady);
    SetEnvironmentVariableW(kTaskVariable, task);
    SetEnvironmentVariableW(kPathVariable, widePath.c_str());
    SetEnvironmentVariableW(kReadyVariable, wideReady.c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    m_started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &m_process) != 0;
    SetEnvironmentVariableW(kTaskVariable, nullptr);
    EXPECT_TRUE(m_started);
    for (int i = 0; m_started && i < 3000 && !std::filesystem::exists(wideReady); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(wideReady)) << "the other program did not get ready";
  }
  ~OtherProgram() { Kill(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Ends the program as a kill does, without its own clean-up, and waits until it is gone.
  void Kill() {
    if (!m_started) return;
    TerminateProcess(m_process.hProcess, 9);
    WaitForSingleObject(m_process.hProcess, INFINITE);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_started = false;
  }

 private:
  PROCESS_INFORMATION m_process = {};
  bool m_started = false;
};

// In the other program: the task's path and the file that tells it is ready.
inline std::wstring OtherProgramVariable(const wchar_t* name) {
  wchar_t value[32768];
  const DWORD length = GetEnvironmentVariableW(name, value, 32768);
  return length == 0 ? std::wstring() : std::wstring(value, length);
}

inline void TellReadyAndWait() {
  CloseHandle(CreateFileW(OtherProgramVariable(kReadyVariable).c_str(), GENERIC_WRITE, 0, nullptr,
                          CREATE_NEW, 0, nullptr));
  Sleep(INFINITE);
}
