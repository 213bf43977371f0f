#pragma once
// Starting a program on Windows (see tests/support/run_program.h). The arguments are UTF-8 and
// go to the program as its UTF-16 command line, quoted as CommandLineToArgvW reads them back.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/windows/wide_text.h"

// One argument of a command line: quoted, with backslashes doubled where a quote follows them.
inline std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

inline HANDLE InheritedFile(const std::string& path) {
  std::wstring wide;
  rt::Utf8ToWide(path, wide);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, 0, nullptr);
}

inline int RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath,
                      const std::string& stderrPath, const std::string& temporaryFolder) {
  std::wstring commandLine, program, temporary;
  for (const std::string& arg : args) {
    std::wstring wide;
    rt::Utf8ToWide(arg, wide);
    if (program.empty()) program = wide;
    commandLine += (commandLine.empty() ? L"" : L" ") + QuotedArgument(wide);
  }
  rt::Utf8ToWide(temporaryFolder, temporary);
  const HANDLE out = InheritedFile(stdoutPath);
  const HANDLE err = InheritedFile(stderrPath);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  // The child takes the environment as it stands, with its own temporary folder.
  wchar_t oldTmp[32768], oldTemp[32768];
  const bool hadTmp = GetEnvironmentVariableW(L"TMP", oldTmp, 32768) != 0;
  const bool hadTemp = GetEnvironmentVariableW(L"TEMP", oldTemp, 32768) != 0;
  SetEnvironmentVariableW(L"TMP", temporary.c_str());
  SetEnvironmentVariableW(L"TEMP", temporary.c_str());
  PROCESS_INFORMATION process = {};
  // Under a loaded wine a start can fail now and then; that is the machine, not the program under
  // test, so it is tried again and each failure is said with its reason.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, nullptr, &startup, &process) != 0;
    if (!started) {
      std::fprintf(stderr, "CreateProcessW failed (error %lu)\n", GetLastError());
      Sleep(200);
    }
  }
  SetEnvironmentVariableW(L"TMP", hadTmp ? oldTmp : nullptr);
  SetEnvironmentVariableW(L"TEMP", hadTemp ? oldTemp : nullptr);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return static_cast<int>(status);
}
