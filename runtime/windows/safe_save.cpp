#include "runtime/safe_save_file.h"

#include <windows.h>
#include <cerrno>
#include <vector>

#include "runtime/windows/device_name.h"
#include "runtime/windows/file_handle_bytes.h"
#include "runtime/windows/rename_info.h"
#include "runtime/windows/save_calls.h"
#include "runtime/windows/save_temporaries.h"
#include "runtime/windows/system_error.h"
#include "runtime/windows/wide_text.h"

namespace rt {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What the new file takes over from the old one; read-only never gets this far.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

HANDLE AsHandle(void* file) { return static_cast<HANDLE>(file); }

std::wstring FullPath(const std::wstring& path) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);
  }
}

// The path with its links followed, as the system's final name of an open file.
std::wstring FinalPath(HANDLE file) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);
  }
}

std::wstring FolderPart(const std::wstring& path) {
  return path.substr(0, path.find_last_of(L"\\/"));
}

// Whether closing the file deletes it.
bool DeleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(remove)};
  return g_safeSaveCalls.setInformation(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

}  // namespace

SaveStatus SafeSaveFile::Open(const std::string& path) {
  Abandon();
  std::wstring wide;
  if (path.empty()) return SaveStatus::SystemError(ENOENT);
  if (!Utf8ToWide(path, wide)) return SaveStatus::SystemError(EINVAL);  // no Windows name
  if (IsDeviceName(wide)) return SaveStatus::NotRegularFile();
  const wchar_t last = wide.back();
  if (last == L'\\' || last == L'/' || last == L':') return SaveStatus::SystemError(EISDIR);
  std::wstring target = FullPath(wide);
  if (target.empty()) return LastSaveError();

  // Renaming would replace even a read-only file that writing in place could not touch, so
  // everything that would stop an in-place write is checked first. Opening the target for
  // writing and deleting also finds another program that holds it against either.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND)
    return LastSaveError();  // no such folder, no rights
  DWORD links = 1;
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SaveStatus::SystemError(EISDIR);
    if (attributes & FILE_ATTRIBUTE_DEVICE) return SaveStatus::NotRegularFile();
    if (attributes & FILE_ATTRIBUTE_READONLY) return SaveStatus::SystemError(EACCES);
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastSaveError();
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk =
        GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    const std::wstring final = disk ? FinalPath(file) : std::wstring();
    CloseHandle(file);
    if (!disk) return SaveStatus::NotRegularFile();
    if (final.empty()) return LastSaveError();
    links = info.nNumberOfLinks;
    target = final;
  }
  m_target = target;
  m_attributes = exists ? (attributes & kKeptAttributes) : 0;
  // Replacing one name of a file with several would part it from the others.
  if (links > 1) return OpenInPlace();
  const SaveStatus opened = OpenTemporary();
  if (opened) return opened;
  // A folder that refuses new files may still let the file itself be written.
  if (exists && opened.Error() == EACCES) return OpenInPlace();
  Abandon();
  return opened;
}

SaveStatus SafeSaveState::OpenTemporary() {
  const std::wstring folder = FolderPart(m_target);
  RemoveStaleTemporaries(folder);
  HANDLE file;
  do {
    // Not shared: no other save's sweep can take it for the leftover of a killed one.
    file = g_safeSaveCalls.createFile((folder + L"\\" + TemporaryName()).c_str(),
                                      GENERIC_READ | GENERIC_WRITE | DELETE, 0, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN);
  } while (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  if (file == INVALID_HANDLE_VALUE) return LastSaveError();
  // From now on the system deletes the file when the handle closes, also when the program is
  // killed; only Commit takes that back, just before the rename.
  if (!DeleteOnClose(file, true)) {
    const SaveStatus failed = LastSaveError();
    FILE_DISPOSITION_INFO remove = {TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
    CloseHandle(file);
    return failed;
  }
  m_file = file;
  return {};
}

SaveStatus SafeSaveState::WriteTemporary(std::string_view bytes) {
  return WriteAll(AsHandle(m_file), bytes);
}

// Keeps the flushed file and renames it over the target; if the rename fails, the file is
// marked for deletion again.
SaveStatus SafeSaveState::RenameOverTarget() {
  const HANDLE file = AsHandle(m_file);
  FILE_BASIC_INFO basic = {};
  basic.FileAttributes = m_attributes != 0 ? m_attributes : FILE_ATTRIBUTE_NORMAL;
  // Hidden only while it is ours; then as the old file was.
  g_safeSaveCalls.setInformation(file, FileBasicInfo, &basic, sizeof basic);
  if (!DeleteOnClose(file, false)) return LastSaveError();
  std::vector<unsigned char> rename = RenameInfo(m_target, true);
  if (g_safeSaveCalls.setInformation(file, FileRenameInfo, rename.data(),
                                     static_cast<DWORD>(rename.size())))
    return {};
  const SaveStatus failed = LastSaveError();
  FILE_DISPOSITION_INFO remove = {TRUE};
  SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
  return failed;
}

SaveStatus SafeSaveFile::CommitTemporary() {
  if (!g_safeSaveCalls.flush(AsHandle(m_file))) return LastSaveError();
  return RenameOverTarget();
}

void SafeSaveState::Release() {
  if (m_file != nullptr) g_safeSaveCalls.close(AsHandle(m_file));
  m_file = nullptr;
  m_target.clear();
  m_attributes = 0;
}

}  // namespace rt
