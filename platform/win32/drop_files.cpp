// The files of a drop, as the system's drop handle names them.

#include "platform/drop_files.h"

#include "platform/win32/sdk.h"
#include "platform/win32/text.h"

UINT DragQueryFileCount(HDROP drop) {
  return drop ? ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) : 0;
}

std::string DragQueryFile(HDROP drop, UINT index) {
  if (!drop) return {};
  const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
  std::wstring name(length + 1, L'\0');
  const UINT n = ::DragQueryFileW(drop, index, name.data(), length + 1);
  return ProgramText(name.data(), n);
}
