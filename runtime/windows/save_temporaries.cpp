#define _CRT_RAND_S  // rand_s, the system's random numbers
#include "runtime/windows/save_temporaries.h"

#include <windows.h>
#include <cstdlib>

namespace rt {

std::string FreshLetters() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters;
  for (int i = 0; i < 8; ++i) {
    unsigned int random = 0;
    if (rand_s(&random) != 0) random = GetTickCount() * 2654435761u + GetCurrentProcessId() + i;
    letters += kLetters[random % (sizeof kLetters - 1)];
  }
  return letters;
}

std::wstring TemporaryName() {
  const std::string letters = FreshLetters();
  return std::wstring(kSaveTemporaryPrefix) + std::wstring(letters.begin(), letters.end());
}

void RemoveStaleTemporaries(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileW((folder + L"\\" + std::wstring(kSaveTemporaryPrefix) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    const std::wstring path = folder + L"\\" + found.cFileName;
    const HANDLE file = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;  // a live save's, or not ours to remove
    FILE_DISPOSITION_INFO remove = {TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
    CloseHandle(file);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace rt
