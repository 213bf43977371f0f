// Writing a file in place, for a folder that will not take a new file and for a file with
// several names: the old bytes are kept and go back if the write fails part way.

#include <windows.h>
#include <cerrno>
#include <new>

#include "runtime/recovery_copy.h"
#include "runtime/safe_save_file.h"
#include "runtime/windows/file_handle_bytes.h"
#include "runtime/windows/save_calls.h"
#include "runtime/windows/system_error.h"
#include "runtime/windows/wide_text.h"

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

// Keeps the old bytes in memory and in a recovery copy, writes the new ones over them from the
// start and cuts the file to their size. If any step fails, the old bytes go back and the file
// keeps its old size; the copy goes once the file is whole again, and stays for the user where
// it is not.
SaveStatus SafeSaveFile::CommitInPlace(std::string_view bytes) {
  const HANDLE file = static_cast<HANDLE>(m_file);
  std::string old;
  try {
    if (const SaveStatus read = ReadAll(file, old); !read) return read;
  } catch (const std::bad_alloc&) {
    return SaveStatus::SystemError(ENOMEM);
  }
  // Without a copy a kill part way would lose the old build: the save does not begin.
  RecoveryCopy copy;
  const std::wstring name = m_target.substr(m_target.find_last_of(L"\\/") + 1);
  if (const SaveStatus kept = copy.Keep(WideToUtf8(name), old); !kept) return kept;
  SaveStatus written = Rewind(file) ? WriteAll(file, bytes) : LastSaveError();
  if (written && (!SetEndOfFile(file) || !g_safeSaveCalls.flush(file))) written = LastSaveError();
  if (written) {
    copy.Remove();
    return written;
  }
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
  if (back && SetEndOfFile(file) && FlushFileBuffers(file)) {
    copy.Remove();
    return written;
  }
  return SaveStatus::NotPutBack(written.Error(), copy.Path());
}

}  // namespace rt
