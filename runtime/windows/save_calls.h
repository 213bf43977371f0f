#pragma once
// The system calls a save goes through, as one table that tests can replace.

#include <windows.h>

namespace rt {

// The system calls a save goes through. Tests replace them to simulate a full disk, a device
// error or a folder that refuses new files; the program never changes them.
struct SafeSaveCalls {
  // CreateFileW with no security attributes and no template.
  HANDLE (*createFile)(const wchar_t* name, DWORD access, DWORD share, DWORD how, DWORD flags);
  BOOL (*write)(HANDLE file, const void* data, DWORD size, DWORD* written);
  BOOL (*flush)(HANDLE file);
  // SetFileInformationByHandle: the rename over the target, and whether closing deletes.
  BOOL (*setInformation)(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, void* info, DWORD size);
  BOOL (*close)(HANDLE file);
};
extern SafeSaveCalls g_safeSaveCalls;
extern const SafeSaveCalls kSystemSafeSaveCalls;

}  // namespace rt
