#include "runtime/windows/file_handle_bytes.h"

#include <cerrno>

#include "runtime/windows/save_calls.h"
#include "runtime/windows/system_error.h"

namespace rt {

SaveStatus WriteAll(HANDLE file, std::string_view bytes) {
  constexpr DWORD kMaxPiece = 1u << 30;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = bytes.size() < kMaxPiece ? static_cast<DWORD>(bytes.size()) : kMaxPiece;
    if (!g_safeSaveCalls.write(file, bytes.data(), piece, &written)) return LastSaveError();
    if (written == 0) return SaveStatus::SystemError(ENOSPC);  // as write() giving 0 on POSIX
    bytes.remove_prefix(written);
  }
  return {};
}

SaveStatus ReadAll(HANDLE file, std::string& bytes) {
  bytes.clear();
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[64 * 1024];
  for (LONGLONG at = 0;;) {
    OVERLAPPED where = {};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, &where)) {
      return GetLastError() == ERROR_HANDLE_EOF ? SaveStatus() : LastSaveError();
    }
    if (got == 0) return {};
    bytes.append(chunk, got);
    at += got;
  }
}

}  // namespace rt
