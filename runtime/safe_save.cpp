// What a safe save does alike on every system: the bytes of an in-place save wait in memory
// for Commit, and any failure abandons the save.

#include "runtime/safe_save_file.h"

#include <cerrno>
#include <new>

namespace rt {

SafeSaveFile::~SafeSaveFile() { Abandon(); }

SaveStatus SafeSaveFile::Write(std::string_view bytes) {
  if (!IsOpen()) return SaveStatus::SystemError(EBADF);
  SaveStatus written;
  if (m_inPlace) {
    try {
      m_pending.append(bytes);
    } catch (const std::bad_alloc&) {
      written = SaveStatus::SystemError(ENOMEM);
    }
  } else {
    written = WriteTemporary(bytes);
  }
  if (!written) Abandon();
  return written;
}

SaveStatus SafeSaveFile::Commit() {
  if (!IsOpen()) return SaveStatus::SystemError(EBADF);
  const SaveStatus saved = m_inPlace ? CommitInPlace(m_pending) : CommitTemporary();
  Abandon();
  return saved;
}

void SafeSaveFile::Abandon() {
  Release();  // in place nothing has been written before Commit
  m_inPlace = false;
  m_pending.clear();
  m_pending.shrink_to_fit();
}

}  // namespace rt
