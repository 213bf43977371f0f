#pragma once
// The files of one drop on a window, as WM_DROPFILES hands them over.

#include <string>
#include <string_view>
#include <vector>

#include "platform/own/win_types.h"

struct DropFiles {
  std::vector<std::string> paths;
};
using HDROP = DropFiles*;

// With index 0xFFFFFFFF the number of files; otherwise the whole path of file `index`.
UINT DragQueryFileCount(HDROP drop);
std::string DragQueryFile(HDROP drop, UINT index);

// The local files a drag names in its "text/uri-list": each "file:" URI of this machine, its
// percent escapes decoded to the bytes of the path. File names are bytes, so no character
// set is assumed; a URI of another host, or one whose path would hold a zero byte, names no
// file here and is left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view uriList);
