#pragma once
// Replacing a file without ever leaving it half written, on Windows: the new content goes to a
// hidden file in the target's folder that the system deletes when it is closed, so that a
// killed save leaves nothing behind; only when it is complete and flushed is it kept and
// renamed over the target by its handle. A failure at any point leaves the old file as it was.
//
// Where no file can be made beside the target (a folder that refuses new files) but the target
// itself may be written, and for a file with more than one name, the file is written in place
// instead: its old bytes are kept, in memory and in a recovery copy (runtime/recovery_copy.h),
// and put back if the write fails part way.

#include <string>
#include <string_view>

#include "runtime/save_status.h"

namespace rt {

class SafeSaveFile {
 public:
  SafeSaveFile() = default;
  ~SafeSaveFile();  // an uncommitted save is abandoned
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Checks that path (UTF-8) can be written and prepares the file the bytes go to. A failure
  // says why it cannot: a read-only file, a missing folder, a folder or device in its place,
  // no rights, a file another program holds open against writing or replacing (EBUSY).
  // Nothing has been written then. A symbolic link is followed: its final target is replaced.
  SaveStatus Open(const std::string& path);

  // Appends bytes. A failure (no space, I/O error) abandons the save; the target stays as it
  // was.
  SaveStatus Write(std::string_view bytes);

  // Makes the written bytes the target's. On a failure the target stays as it was.
  SaveStatus Commit();

  // Drops what was written; the target stays as it was.
  void Abandon();

 private:
  SaveStatus OpenTemporary();
  SaveStatus OpenInPlace();
  SaveStatus CommitInPlace();
  SaveStatus RenameOverTarget();

  // Handles are the system's HANDLE, kept as void* so that no user of this file sees <windows.h>.
  void* m_file = nullptr;          // the temporary file, or the target itself when written in place
  std::wstring m_target;           // the target's full path
  unsigned long m_attributes = 0;  // what the new file takes of the old one: hidden, archive
  bool m_inPlace = false;
  std::string m_pending;  // in place: the bytes that go to the target at Commit
};

}  // namespace rt
