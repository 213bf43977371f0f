#include "platform/drop_files.h"

UINT DragQueryFileCount(HDROP drop) { return drop ? static_cast<UINT>(drop->paths.size()) : 0; }

std::string DragQueryFile(HDROP drop, UINT index) {
  if (!drop || index >= drop->paths.size()) return {};
  return drop->paths[index];
}
