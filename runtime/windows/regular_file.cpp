#include "runtime/regular_file.h"

#include <climits>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "runtime/stdio_file.h"
#include "runtime/windows/device_name.h"
#include "runtime/windows/wide_text.h"

namespace rt {
namespace {

ssize_t Read(int fd, void* data, std::size_t size) {
  return _read(fd, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
}

}  // namespace

const ReadCall kSystemReadCall = Read;

int OpenRegularFile(const std::string& path, std::uint64_t& size) {
  std::wstring wide;
  // A device name would open the device (CON waits for the console) rather than a file.
  if (!Utf8ToWide(path, wide) || wide.empty() || IsDeviceName(wide)) return -1;
  // Without backup semantics a folder does not open; others may go on writing and renaming.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER length;
  int fd = -1;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && GetFileSizeEx(file, &length)) {
    // The C runtime's descriptor owns the handle from here and closes it.
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  }
  if (fd < 0) {
    CloseHandle(file);
    return -1;
  }
  size = static_cast<std::uint64_t>(length.QuadPart);
  return fd;
}

void CloseRegularFile(int fd) { _close(fd); }

}  // namespace rt
