#include "runtime/stdio_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/regular_file.h"
#include "runtime/text_mode.h"

namespace rt {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

ReadCall g_readCall = kSystemReadCall;

CStdioFile::~CStdioFile() {
  if (m_fd >= 0) CloseRegularFile(m_fd);
}

bool CStdioFile::Open(const std::string& path, unsigned flags, SaveStatus* reason) {
  if (m_fd >= 0 || m_writing) return false;
  if (flags == (modeCreate | modeWrite | typeText)) {
    const SaveStatus opened = m_writer.Open(path);
    if (reason != nullptr) *reason = opened;
    m_writing = static_cast<bool>(opened);
    return m_writing;
  }
  if (flags != (modeRead | typeText)) return false;
  SaveStatus opened;
  const int fd = OpenRegularFile(path, m_length, opened);
  return StartReading(fd, opened, reason);
}

bool CStdioFile::OpenStandardInput(SaveStatus* reason) {
  if (m_fd >= 0 || m_writing) return false;
  SaveStatus opened;
  const int fd = rt::OpenStandardInput(m_length, opened);
  return StartReading(fd, opened, reason);
}

bool CStdioFile::StartReading(int fd, const SaveStatus& opened, SaveStatus* reason) {
  if (reason != nullptr) *reason = opened;
  if (fd < 0) return false;
  m_fd = fd;
  m_bytesRead = 0;
  m_readLimit = static_cast<std::size_t>(-1);
  m_readStatus = {};
  m_buffer.clear();
  m_begin = 0;
  return true;
}

// One read of at most size bytes that stops one byte past the read limit; going past it
// counts as a failed read.
ssize_t CStdioFile::ReadSome(char* data, std::size_t size) {
  const std::size_t allowed =
      m_readLimit - m_bytesRead + 1;  // the limit, then one byte to see it passed
  if (m_readLimit != static_cast<std::size_t>(-1)) size = std::min(size, allowed);
  ssize_t got;
  int error = 0;
  for (;;) {
    got = g_readCall(m_fd, data, size);
    error = got < 0 ? errno : 0;
    if (error == EINTR) continue;
    // Standard input may have been left without blocking.
    if ((error != EAGAIN && error != EWOULDBLOCK) || !WaitUntilReadable(m_fd)) break;
  }
  if (got < 0) {
    m_readStatus = SaveStatus::SystemError(error);
    return -1;
  }
  m_bytesRead += static_cast<std::size_t>(got);
  if (m_bytesRead > m_readLimit) {
    m_readStatus = SaveStatus::TooLarge();
    return -1;
  }
  return got;
}

// Reads the next chunk into the buffer, keeping the unread bytes. False at the end or on error.
bool CStdioFile::Fill() {
  if (m_fd < 0) return false;
  m_buffer.erase(0, m_begin);
  m_begin = 0;
  const std::size_t kept = m_buffer.size();
  m_buffer.resize(kept + kReadChunk);
  const ssize_t got = ReadSome(m_buffer.data() + kept, kReadChunk);
  m_buffer.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
  return got > 0;
}

bool CStdioFile::ReadString(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (m_begin == m_buffer.size() && !Fill()) break;
    any = true;
    const char* start = m_buffer.data() + m_begin;
    const std::size_t available = m_buffer.size() - m_begin;
    const void* lf = std::memchr(start, '\n', available);
    if (lf == nullptr) {
      // A line longer than what is buffered: room for the rest of the file as opened, so that a
      // long line is read into one piece of memory rather than copied as it grows.
      if (line.empty() && m_length > m_bytesRead)
        line.reserve(available + static_cast<std::size_t>(m_length - m_bytesRead));
      line.append(start, available);
      m_begin = m_buffer.size();
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    line.append(start, length);
    m_begin += length + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  if (ReadFailed()) line.clear();
  return any && !ReadFailed();
}

bool CStdioFile::ReadRest(std::string& text) {
  std::string disk = std::move(m_buffer);
  disk.erase(0, m_begin);
  m_buffer.clear();
  m_begin = 0;
  // Room for what the file held when opened and a byte more, so that a file as it was opened
  // is read into one piece of memory and its end seen without growing it.
  const std::size_t expected =
      m_length > m_bytesRead ? static_cast<std::size_t>(m_length - m_bytesRead) : 0;
  std::size_t filled = disk.size();
  disk.resize(filled + expected + 1);
  while (m_fd >= 0) {
    if (filled == disk.size()) disk.resize(filled + kReadChunk);  // it grew while read
    const ssize_t got = ReadSome(disk.data() + filled, disk.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  disk.resize(filled);
  text = FromTextMode(std::move(disk));
  return !ReadFailed();
}

SaveStatus CStdioFile::WriteString(std::string_view text) {
  if (!m_writing) return SaveStatus::SystemError(EBADF);
  const SaveStatus written = m_writer.Write(ToTextMode(text));
  if (!written) m_writing = false;
  return written;
}

SaveStatus CStdioFile::Close() {
  if (m_writing) {
    m_writing = false;
    return m_writer.Commit();
  }
  if (m_fd >= 0) CloseRegularFile(m_fd);
  m_fd = -1;
  m_buffer.clear();
  m_begin = 0;
  return {};
}

}  // namespace rt
