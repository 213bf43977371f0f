#pragma once
// What a safe save works on with the POSIX calls (runtime/safe_save_file.h). The new content
// goes to an unnamed file in the target's folder. A new file takes the target's name at once;
// one that replaces another has a hidden name for just the two calls that name and rename it,
// since no call replaces a name with an unnamed file. Where the file system has no unnamed
// files, a named one is used, locked and 0600 until it is complete; each save removes what a
// killed one left in the folder.
//
// Besides where no file can be made beside the target (a folder the user may not write to, a
// sticky folder of someone else) and for a file with more than one name, another user's file
// is written in place too, since a new file would take it from its owner and group.

#include <string>
#include <string_view>

#include "runtime/posix/save_calls.h"
#include "runtime/save_status.h"

namespace rt {

class SafeSaveState {
 protected:
  bool IsOpen() const { return m_fd >= 0; }
  SaveStatus WriteTemporary(std::string_view bytes);
  // Closes what the save holds open and removes its temporary file.
  void Release();

  SaveStatus OpenTemporary(bool exists, const struct ::stat& target);
  SaveStatus OpenNamedTemporary(int& fd);
  SaveStatus PlaceUnnamed(int fd);
  SaveStatus ReadTemporary(std::string& bytes);
  void RemoveTemporary();

  int m_folder = -1;        // the target's folder, which every step works relative to
  std::string m_name;       // the target's name in that folder
  int m_fd = -1;            // the temporary file, or the target itself when written in place
  std::string m_temporary;  // the temporary file's name once it has one
  bool m_replaces = false;  // a file stood at the target's name when the save began
  mode_t m_mode = 0600;     // the mode the new file takes when it is complete
};

}  // namespace rt
