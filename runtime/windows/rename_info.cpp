#include "runtime/windows/rename_info.h"

#include <windows.h>

namespace rt {
namespace {

// The name the system's rename takes: an NT path ("\??\C:\...", "\??\UNC\server\...").
std::wstring NtPath(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return L"\\??\\" + path.substr(4);
  if (path.rfind(L"\\\\", 0) == 0) return L"\\??\\UNC\\" + path.substr(2);
  return L"\\??\\" + path;
}

}  // namespace

std::vector<unsigned char> RenameInfo(const std::wstring& target, bool replace) {
  const std::wstring name = NtPath(target);
  const std::size_t nameBytes = name.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = replace ? TRUE : FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  name.copy(rename->FileName, name.size());
  return buffer;
}

}  // namespace rt
