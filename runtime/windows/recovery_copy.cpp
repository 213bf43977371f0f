#include "runtime/recovery_copy.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "runtime/recovery_copy_files.h"
#include "runtime/windows/rename_info.h"
#include "runtime/windows/save_temporaries.h"
#include "runtime/windows/system_error.h"
#include "runtime/windows/wide_text.h"

namespace rt {
namespace {

std::wstring WideRecoveryFolder() {
  std::wstring folder;
  return Utf8ToWide(RecoveryFolder(), folder) ? folder : std::wstring();
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether closing the file deletes it.
bool DeleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(remove)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

SaveStatus WriteWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), chunk, &put, nullptr)) return LastSaveError();
    if (put == 0) return SaveStatus::SystemError(EIO);
    bytes.remove_prefix(put);
  }
  return FlushFileBuffers(file) ? SaveStatus() : LastSaveError();
}

// A new hidden file of folder in file, shared with no one and deleted when it is closed, also
// when the program is killed.
SaveStatus NewTemporary(const std::wstring& folder, HANDLE& file) {
  do {
    file = CreateFileW((folder + L"\\" + TemporaryName()).c_str(),
                       GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_HIDDEN, nullptr);
  } while (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  if (file == INVALID_HANDLE_VALUE) return LastSaveError();
  if (DeleteOnClose(file, true)) return {};
  const SaveStatus failed = LastSaveError();
  CloseHandle(file);  // the next save's sweep removes it
  file = INVALID_HANDLE_VALUE;
  return failed;
}

// Gives the whole file, still deleted on close, a name of its own beside it and keeps it.
SaveStatus Name(HANDLE file, const std::wstring& folder, const std::string& fileName,
                std::string& name) {
  FILE_BASIC_INFO basic = {};
  basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;  // hidden only while it is written
  SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
  for (;;) {
    name = RecoveryCopyName(fileName, FreshLetters());
    std::wstring wide;
    if (!Utf8ToWide(name, wide)) return SaveStatus::SystemError(EINVAL);
    std::vector<unsigned char> rename = RenameInfo(folder + L"\\" + wide, false);
    if (SetFileInformationByHandle(file, FileRenameInfo, rename.data(),
                                   static_cast<DWORD>(rename.size())))
      break;
    if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
      return LastSaveError();
  }
  return DeleteOnClose(file, false) ? SaveStatus() : LastSaveError();
}

}  // namespace

// %LOCALAPPDATA%, the user's own folder on this machine, which does not roam with the profile.
std::string RecoveryFolder() {
  std::vector<wchar_t> value(MAX_PATH);
  DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), value.size());
  if (length >= value.size()) {
    value.resize(length);
    length = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), value.size());
  }
  const std::wstring folder(value.data(), length < value.size() ? length : 0);
  // Only a full path: a drive's ("C:\") or a share's ("\\server\").
  const bool full =
      (folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/')) ||
      folder.rfind(L"\\\\", 0) == 0;
  if (!full) return "";
  const bool slash = folder.back() == L'\\' || folder.back() == L'/';
  return WideToUtf8(folder) + (slash ? "" : "\\") + kRecoveryFolderName;
}

// The copy is written under a hidden temporary name that the start does not list, deleted on
// close until it is whole on the disk.
SaveStatus WriteRecoveryCopy(const std::string& folderPath, const std::string& fileName,
                             std::string_view bytes, int& fd, std::string& name) {
  std::wstring folder;
  if (!Utf8ToWide(folderPath, folder)) return SaveStatus::SystemError(ENOENT);
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return LastSaveError();
  RemoveStaleTemporaries(folder);
  HANDLE file;
  if (const SaveStatus made = NewTemporary(folder, file); !made) return made;
  SaveStatus kept = WriteWhole(file, bytes);
  if (kept) kept = Name(file, folder, fileName, name);
  // The C runtime's descriptor owns the handle from here and closes it.
  fd = kept ? _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY) : -1;
  if (fd >= 0) return kept;
  if (kept) kept = SaveStatus::SystemError(EMFILE);
  DeleteOnClose(file, true);
  CloseHandle(file);
  return kept;
}

void CloseRecoveryCopy(int fd) {
  if (fd >= 0) _close(fd);
}

// The copy goes by its handle, which no other program shares.
void RemoveRecoveryCopy(int fd, const std::string&) {
  if (fd < 0) return;
  DeleteOnClose(HandleOf(fd), true);
  _close(fd);
}

std::vector<std::string> FindRecoveryCopies() {
  std::vector<std::string> copies;
  const std::wstring folder = WideRecoveryFolder();
  if (folder.empty()) return copies;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return copies;
  do {
    // ".", ".." and copies still being written
    if (found.cFileName[0] == L'.' ||
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      continue;
    const std::wstring path = folder + L"\\" + found.cFileName;
    // A copy that a save in progress holds is shared with no one.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    if (GetFileType(file) == FILE_TYPE_DISK) copies.push_back(WideToUtf8(path));
    CloseHandle(file);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace rt
