#include "runtime/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <cerrno>
#include <climits>

#include "runtime/stdio_file.h"
#include "runtime/windows/device_name.h"
#include "runtime/windows/system_error.h"
#include "runtime/windows/wide_text.h"

namespace rt {
namespace {

ssize_t Read(int fd, void* data, std::size_t size) {
  return _read(fd, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
}

// Why a name that CreateFileW refused did not open: a folder does not open without backup
// semantics, which says only that access is denied.
SaveStatus OpenFailure(const std::wstring& wide) {
  const SaveStatus failed = LastSaveError();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return SaveStatus::SystemError(EISDIR);
  return failed;
}

}  // namespace

const ReadCall kSystemReadCall = Read;

int OpenRegularFile(const std::string& path, std::uint64_t& size, SaveStatus& reason) {
  reason = {};
  std::wstring wide;
  if (!Utf8ToWide(path, wide) || wide.empty()) {
    reason = SaveStatus::SystemError(ENOENT);
    return -1;
  }
  // A device name would open the device (CON waits for the console) rather than a file.
  if (IsDeviceName(wide)) {
    reason = SaveStatus::NotRegularFile();
    return -1;
  }
  // Others may go on writing and renaming.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = OpenFailure(wide);
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER length;
  int fd = -1;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    reason = SaveStatus::NotRegularFile();
  } else if (!GetFileInformationByHandle(file, &info) || !GetFileSizeEx(file, &length)) {
    reason = LastSaveError();
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    reason = SaveStatus::SystemError(EISDIR);
  } else {
    // The C runtime's descriptor owns the handle from here and closes it.
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) reason = SaveStatus::SystemError(EMFILE);
  }
  if (fd < 0) {
    CloseHandle(file);
    return -1;
  }
  size = static_cast<std::uint64_t>(length.QuadPart);
  return fd;
}

int OpenStandardInput(std::uint64_t& size, SaveStatus& reason) {
  reason = {};
  const int fd = _dup(0);  // a handle of its own on the same file, at the same place
  const HANDLE input = fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (input == INVALID_HANDLE_VALUE) {
    if (fd >= 0) _close(fd);
    reason = SaveStatus::SystemError(EBADF);
    return -1;
  }
  _setmode(fd, _O_BINARY);
  size = 0;
  LARGE_INTEGER length, at, none{};
  if (GetFileType(input) == FILE_TYPE_DISK && GetFileSizeEx(input, &length) &&
      SetFilePointerEx(input, none, &at, FILE_CURRENT) && at.QuadPart < length.QuadPart)
    size = static_cast<std::uint64_t>(length.QuadPart - at.QuadPart);
  return fd;
}

// A pipe's read on Windows waits until there is something; none answers EAGAIN.
bool WaitUntilReadable(int) { return false; }

void CloseRegularFile(int fd) { _close(fd); }

}  // namespace rt
