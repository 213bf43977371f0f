#pragma once
// Replacing a file without ever leaving it half written: the new content goes to an unnamed
// file in the target's folder, is flushed to the disk and only then takes its place. A new
// file takes the target's name at once; one that replaces another has a hidden name for just
// the two calls that name and rename it, since no call replaces a name with an unnamed file.
// A failure at any point leaves the old file as it was. Where the file system has no unnamed
// files, a named one is used, locked and 0600 until it is complete; each save removes what a
// killed one left in the folder.
//
// Where no file can be made beside the target (a folder the user may not write to, a sticky
// folder of someone else) but the target itself may be written, for a file with more than one
// name, and for another user's file, which a new file would take from its owner and group, the
// file is written in place instead: its old bytes are kept and put back if the write fails
// part way.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/posix/save_calls.h"
#include "runtime/save_status.h"
#include "runtime/posix/save_temporaries.h"

namespace rt {

class SafeSaveFile {
 public:
  SafeSaveFile() = default;
  ~SafeSaveFile();  // an uncommitted save is abandoned
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Checks that path can be written and prepares the file the bytes go to. A failure says why
  // it cannot: a read-only file, a missing folder, a folder or other non-file in its place, no
  // rights. Nothing has been written then. A symbolic link is followed: its final target is
  // replaced.
  SaveStatus Open(const std::string& path);

  // Appends bytes. A failure (no space, I/O error) abandons the save; the target stays as it
  // was.
  SaveStatus Write(std::string_view bytes);

  // Makes the written bytes the target's. On a failure the target stays as it was.
  SaveStatus Commit();

  // Drops what was written; the target stays as it was.
  void Abandon();

 private:
  SaveStatus OpenTemporary(bool exists, const struct ::stat& target);
  SaveStatus OpenNamedTemporary(int& fd);
  SaveStatus OpenInPlace();
  SaveStatus PlaceUnnamed(int fd);
  SaveStatus CommitInPlace(std::string_view bytes);
  SaveStatus ReadTemporary(std::string& bytes);
  void RemoveTemporary();

  int m_folder = -1;        // the target's folder, which every step works relative to
  std::string m_name;       // the target's name in that folder
  int m_fd = -1;            // the temporary file, or the target itself when written in place
  std::string m_temporary;  // the temporary file's name once it has one
  bool m_replaces = false;  // a file stood at the target's name when the save began
  mode_t m_mode = 0600;     // the mode the new file takes when it is complete
  bool m_inPlace = false;
  std::string m_pending;  // in place: the bytes that go to the target at Commit
};

}  // namespace rt
