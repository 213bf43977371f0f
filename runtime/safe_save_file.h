#pragma once
// Replacing a file without ever leaving it half written: the new content goes to a temporary
// file in the target's folder and takes the target's place only once it is complete and
// flushed to the disk. A failure at any point leaves the old file as it was, and a killed save
// leaves nothing behind.
//
// Where no file can be made beside the target but the target itself may be written, and for a
// file with more than one name, the file is written in place instead: its old bytes are kept,
// in memory and in a recovery copy (runtime/recovery_copy.h), and put back if the write fails
// part way. How each system does it, and when else it writes in place, stands with its state:
// runtime/posix/safe_save_state.h, runtime/windows/safe_save_state.h.

#include <string>
#include <string_view>

#include "runtime/save_status.h"

#ifdef _WIN32
#include "runtime/windows/safe_save_state.h"
#else
#include "runtime/posix/safe_save_state.h"
#endif

namespace rt {

class SafeSaveFile : private SafeSaveState {
 public:
  SafeSaveFile() = default;
  ~SafeSaveFile();  // an uncommitted save is abandoned
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Checks that path (on Windows UTF-8) can be written and prepares the file the bytes go to.
  // A failure says why it cannot: a read-only file, a missing folder, a folder, device or other
  // non-file in its place, no rights; on Windows also a file another program holds open
  // against writing or replacing (EBUSY). Nothing has been written then. A symbolic link is
  // followed: its final target is replaced.
  SaveStatus Open(const std::string& path);

  // Appends bytes. A failure (no space, I/O error) abandons the save; the target stays as it
  // was.
  SaveStatus Write(std::string_view bytes);

  // Makes the written bytes the target's. On a failure the target stays as it was.
  SaveStatus Commit();

  // Drops what was written; the target stays as it was.
  void Abandon();

 private:
  // Each system's (runtime/<system>/safe_save.cpp, safe_save_in_place.cpp).
  SaveStatus OpenInPlace();
  SaveStatus CommitTemporary();  // flushes the temporary file and puts it in the target's place
  SaveStatus CommitInPlace(std::string_view bytes);

  bool m_inPlace = false;  // the file open is the target itself
  std::string m_pending;   // in place: the bytes that go to the target at Commit
};

}  // namespace rt
