#pragma once
// The files of one drop on a window, as WM_DROPFILES hands them over.

#include <string>

#include "platform/win_api.h"

// With index 0xFFFFFFFF the number of files; otherwise the whole path of file `index`.
UINT DragQueryFileCount(HDROP drop);
std::string DragQueryFile(HDROP drop, UINT index);
