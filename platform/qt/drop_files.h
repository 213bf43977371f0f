#pragma once
// The files of a drop as the Qt realisation hands them to WM_DROPFILES, and how a drag of the
// desktop names them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/drop_files.h"

// What a drop handle stands for.
struct DropFiles {
  std::vector<std::string> paths;
};

// The local files a drag names in its "text/uri-list": each "file:" URI of this machine, its
// percent escapes decoded to the bytes of the path. File names are bytes, so no character
// set is assumed; a URI of another host, or one whose path would hold a zero byte, names no
// file here and is left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view uriList);
