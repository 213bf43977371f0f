#pragma once
// The files of one drop on a window, as WM_DROPFILES hands them over.

#include <string>
#include <vector>

#include "platform/win_types.h"

struct DropFiles {
  std::vector<std::string> paths;
};
using HDROP = DropFiles*;

// With index 0xFFFFFFFF the number of files; otherwise the whole path of file `index`.
UINT DragQueryFileCount(HDROP drop);
std::string DragQueryFile(HDROP drop, UINT index);
