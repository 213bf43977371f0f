#include "runtime/windows/device_name.h"

#include <array>

namespace rt {
namespace {

constexpr std::array<std::wstring_view, 26> kDeviceNames = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3",   L"COM4",   L"COM5",
    L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",   L"LPT4",   L"LPT5",
    L"LPT6", L"LPT7", L"LPT8", L"LPT9", L"COM0", L"LPT0", L"CONIN$", L"CONOUT$"};

wchar_t Upper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

bool IsDeviceName(std::wstring_view path) {
  if (path.size() >= 4 && (path[0] == L'\\' || path[0] == L'/') &&
      (path[1] == L'\\' || path[1] == L'/') && path[2] == L'.' &&
      (path[3] == L'\\' || path[3] == L'/')) {
    return true;
  }
  std::wstring_view name = path.substr(path.find_last_of(L"\\/:") + 1);
  if (const std::size_t dot = name.find(L'.'); dot != std::wstring_view::npos)
    name = name.substr(0, dot);
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  // "C:" alone, or "CON:" as the whole path, leaves the device before the colon.
  if (name.empty() && !path.empty() && path.back() == L':') {
    const std::wstring_view before = path.substr(0, path.size() - 1);
    name = before.substr(before.find_last_of(L"\\/") + 1);
  }
  for (const std::wstring_view device : kDeviceNames)
    if (SameName(name, device)) return true;
  return false;
}

}  // namespace rt
