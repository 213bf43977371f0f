#pragma once
// A text file in text mode: LF inside the program, CR LF on disk. Writing replaces the target
// only when the file is closed, and never leaves it half written (see SafeSaveFile).

#include <string>
#include <string_view>

#include "platform/runtime/safe_save.h"

namespace rt {

class CStdioFile {
 public:
  // The flag values of the open modes the program uses.
  static constexpr unsigned modeRead = 0x0000;
  static constexpr unsigned modeWrite = 0x0001;
  static constexpr unsigned modeCreate = 0x1000;
  static constexpr unsigned typeText = 0x4000;

  CStdioFile() = default;
  ~CStdioFile();  // a file open for writing and not closed leaves the target as it was
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;

  // modeRead | typeText opens an existing file for reading (not a folder).
  // modeCreate | modeWrite | typeText prepares to create or replace the file: false when it
  // cannot be written (see SafeSaveFile::Open), and nothing has been written then.
  bool Open(const std::string& path, unsigned flags);

  // The next line without its line end: a line ends at LF or at the end of the file, and
  // CR LF reads as LF, so a CR directly before the LF goes with it while any other CR is an
  // ordinary character. False (and an empty line) when no line is left or reading failed.
  bool ReadString(std::string& line);

  // Everything from the current place to the end of the file, CR LF read as LF. False when
  // reading failed.
  bool ReadRest(std::string& text);

  // True once a read has failed with an I/O error (as opposed to reaching the end).
  bool ReadFailed() const { return readFailed_; }

  // Writes text with each LF as CR LF. False when writing failed; the save is then
  // abandoned and the target stays as it was.
  bool WriteString(std::string_view text);

  // Ends reading, or commits what was written: the target is replaced only now. False when
  // the written file could not be completed; the target then stays as it was.
  bool Close();

 private:
  bool Fill();

  int fd_ = -1;
  bool readFailed_ = false;
  std::string buffer_;
  std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, buffer_.size())
  SafeSaveFile writer_;
  bool writing_ = false;
};

}  // namespace rt
