#include "runtime/windows/save_calls.h"

namespace rt {
namespace {

HANDLE CreateFile(const wchar_t* name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(name, access, share, nullptr, disposition, flags, nullptr);
}

BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) {
  return WriteFile(file, data, size, written, nullptr);
}

}  // namespace

const SafeSaveCalls kSystemSafeSaveCalls = {CreateFile, Write, FlushFileBuffers,
                                            SetFileInformationByHandle, CloseHandle};
SafeSaveCalls g_safeSaveCalls = kSystemSafeSaveCalls;

}  // namespace rt
