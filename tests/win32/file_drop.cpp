#include "tests/win32/file_drop.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/win32/window_driver.h"

namespace {
int g_drops = 0;

// Z:\a\b as the host names it: /a/b. Wine's drive Z: is the host's root.
std::wstring HostPath(const std::wstring& windowsPath) {
  std::wstring path = windowsPath.substr(windowsPath.rfind(L':') + 1);
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return path;
}

// The host's file URI of a name: each byte of its UTF-8 outside the unreserved characters
// %-escaped, so that the command line to the host program is ASCII.
std::wstring HostUri(const std::wstring& windowsPath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring uri = L"file://";
  for (unsigned char b : Utf8(HostPath(windowsPath))) {
    if (std::isalnum(b) || std::strchr("/-._~", b)) {
      uri += static_cast<wchar_t>(b);
    } else {
      uri += L'%';
      uri += static_cast<wchar_t>(kHex[b >> 4]);
      uri += static_cast<wchar_t>(kHex[b & 15]);
    }
  }
  return uri;
}
}  // namespace

DropOutcome DropFilesAt(POINT screen, const std::vector<std::wstring>& files) {
  wchar_t source[MAX_PATH] = {};
  if (!::GetEnvironmentVariableW(L"TW_XDND_DROP", source, MAX_PATH))
    return DropOutcome::kNoDragSource;
  const std::wstring status = ScratchFolder() + L"drop-" + std::to_wstring(++g_drops) + L".status";
  ::DeleteFileW(status.c_str());
  std::wstring command = L"\"" + std::wstring(source) + L"\" \"" + HostPath(status) + L"\" " +
                         std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y);
  for (const std::wstring& file : files) command += L" " + HostUri(file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Wine starts a host program as it starts its own; only its exit status does not come back.
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return DropOutcome::kNoDragSource;
  if (process.hProcess) ::CloseHandle(process.hProcess);
  if (process.hThread) ::CloseHandle(process.hThread);
  int outcome = -1;
  Eventually(
      [&] {
        std::ifstream in(status.c_str());
        return static_cast<bool>(in >> outcome);
      },
      std::chrono::seconds(30));
  switch (outcome) {
    case 0:
      return DropOutcome::kDropped;
    case 2:
      return DropOutcome::kRefused;
    case 3:
      return DropOutcome::kNoTarget;
    case 4:
      return DropOutcome::kNoAnswer;
    default:
      return DropOutcome::kNoDragSource;
  }
}
