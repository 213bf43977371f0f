#pragma once
// A text file in text mode: LF inside the program, CR LF on disk. Writing replaces the target
// only when the file is closed, and never leaves it half written (see SafeSaveFile).

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/safe_save_file.h"

namespace rt {

// The call files are read through. Tests replace it to make a file grow while it is read or
// to fail a read; the program never changes it.
using ReadCall = ssize_t (*)(int fd, void* data, std::size_t size);
extern ReadCall g_readCall;
extern const ReadCall kSystemReadCall;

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

  // modeRead | typeText opens an existing regular file for reading. A folder (EISDIR), pipe,
  // device or socket (NotRegularFile) is refused at once: the open never waits for a writer.
  // modeCreate | modeWrite | typeText prepares to create or replace the file: false when it
  // cannot be written (see SafeSaveFile::Open), and nothing has been written then. As with
  // the platform's file exception, the reason goes to *reason when one is given.
  bool Open(const std::string& path, unsigned flags, SaveStatus* reason = nullptr);

  // The process's standard input for reading, whatever stands there (a pipe, a terminal, a
  // redirected file); it is read from where it stands to its end, as a file is. False when
  // standard input is closed (EBADF) or a folder (EISDIR), with the reason in *reason.
  bool OpenStandardInput(SaveStatus* reason = nullptr);

  // The next line without its line end: a line ends at LF or at the end of the file, and
  // CR LF reads as LF, so a CR directly before the LF goes with it while any other CR is an
  // ordinary character. False (and an empty line) when no line is left or reading failed.
  bool ReadString(std::string& line);

  // Everything from the current place to the end of the file, CR LF read as LF. False when
  // reading failed.
  bool ReadRest(std::string& text);

  // True once a read has failed with an I/O error or gone past the read limit (as opposed
  // to reaching the end); ReadStatus says which (the system's error, or TooLarge).
  bool ReadFailed() const { return !m_readStatus; }
  SaveStatus ReadStatus() const { return m_readStatus; }

  // The size of the file open for reading when it was opened, in bytes.
  std::uint64_t GetLength() const { return m_length; }

  // Reading more than bytes from the file in all fails; no more than one byte beyond them is
  // ever read, however far the file grows meanwhile.
  void SetReadLimit(std::size_t bytes) { m_readLimit = bytes; }

  // Writes text with each LF as CR LF. When writing failed, the save is abandoned and the
  // target stays as it was.
  SaveStatus WriteString(std::string_view text);

  // Ends reading, or commits what was written: the target is replaced only now. When the
  // written file could not be completed, the target stays as it was.
  SaveStatus Close();

 private:
  // Starts reading fd, just opened for reading (-1, and why in opened, when that failed);
  // opened goes to *reason when one is given.
  bool StartReading(int fd, const SaveStatus& opened, SaveStatus* reason);
  bool Fill();
  ssize_t ReadSome(char* data, std::size_t size);

  int m_fd = -1;
  SaveStatus m_readStatus;
  std::uint64_t m_length = 0;
  std::size_t m_readLimit = static_cast<std::size_t>(-1);
  std::size_t m_bytesRead = 0;  // from the file since it was opened
  std::string m_buffer;
  std::size_t m_begin = 0;  // unread bytes are m_buffer[m_begin, m_buffer.size())
  SafeSaveFile m_writer;
  bool m_writing = false;
};

}  // namespace rt
