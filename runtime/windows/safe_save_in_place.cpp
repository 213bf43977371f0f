// Writing a file in place, for a folder that will not take a new file and for a file with
// several names: the old bytes are kept and go back if the write fails part way.

#include <windows.h>
#include <cerrno>
#include <new>

#include "runtime/windows/file_handle_bytes.h"
#include "runtime/windows/safe_save.h"
#include "runtime/windows/save_calls.h"
#include "runtime/windows/system_error.h"

namespace rt {
namespace {

bool Rewind(HANDLE file) {
  LARGE_INTEGER start = {};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

// The target itself, shared only with readers until the save ends.
SaveStatus SafeSaveFile::OpenInPlace() {
  const HANDLE file = CreateFileW(m_target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const SaveStatus failed = LastSaveError();
    Abandon();
    return failed;
  }
  m_file = file;
  m_inPlace = true;
  if (GetFileType(file) == FILE_TYPE_DISK) return {};
  Abandon();
  return SaveStatus::NotRegularFile();
}

// Keeps the old bytes, writes the new ones over them from the start and cuts the file to
// their size; if any step fails, the old bytes go back and the file keeps its old size.
SaveStatus SafeSaveFile::CommitInPlace() {
  const HANDLE file = static_cast<HANDLE>(m_file);
  std::string old;
  try {
    if (const SaveStatus read = ReadAll(file, old); !read) return read;
  } catch (const std::bad_alloc&) {
    return SaveStatus::SystemError(ENOMEM);
  }
  SaveStatus written = Rewind(file) ? WriteAll(file, m_pending) : LastSaveError();
  if (written && (!SetEndOfFile(file) || !g_safeSaveCalls.flush(file))) written = LastSaveError();
  if (written) return written;
  // The old bytes go back by the plain system calls, whatever made the save's own calls fail.
  const char* at = old.data();
  DWORD left = static_cast<DWORD>(old.size());
  bool back = Rewind(file);
  while (back && left > 0) {
    DWORD put = 0;
    back = WriteFile(file, at, left, &put, nullptr) && put > 0;
    at += put;
    left -= put;
  }
  if (back && SetEndOfFile(file)) FlushFileBuffers(file);
  return written;
}

}  // namespace rt
