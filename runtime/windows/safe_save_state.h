#pragma once
// What a safe save works on with the Windows calls (runtime/safe_save_file.h). The new content
// goes to a hidden file in the target's folder that the system deletes when it is closed, so
// that a killed save leaves nothing behind; only when it is complete and flushed is it kept and
// renamed over the target by its handle. A folder that refuses new files is one where no file
// can be made beside the target.

#include <string>
#include <string_view>

#include "runtime/save_status.h"

namespace rt {

class SafeSaveState {
 protected:
  bool IsOpen() const { return m_file != nullptr; }
  SaveStatus WriteTemporary(std::string_view bytes);
  // Closes what the save holds open, which deletes the temporary file unless it was renamed.
  void Release();

  SaveStatus OpenTemporary();
  SaveStatus RenameOverTarget();

  // Handles are the system's HANDLE, kept as void* so that no user of this file sees <windows.h>.
  void* m_file = nullptr;          // the temporary file, or the target itself when written in place
  std::wstring m_target;           // the target's full path
  unsigned long m_attributes = 0;  // what the new file takes of the old one: hidden, archive
};

}  // namespace rt
