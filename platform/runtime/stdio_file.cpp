#include "platform/runtime/stdio_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// CR LF becomes LF; a CR that no LF follows stays. In place, moving each run once.
void CrLfToLf(std::string& text) {
  std::size_t out = 0;
  std::size_t in = 0;
  for (std::size_t cr; (cr = text.find('\r', in)) != std::string::npos; in = cr + 1) {
    const bool pair = cr + 1 < text.size() && text[cr + 1] == '\n';
    const std::size_t length = cr - in + (pair ? 0 : 1);
    if (out != in) std::memmove(text.data() + out, text.data() + in, length);
    out += length;
  }
  const std::size_t length = text.size() - in;
  if (out != in) std::memmove(text.data() + out, text.data() + in, length);
  text.resize(out + length);
}

}  // namespace

CStdioFile::~CStdioFile() {
  if (fd_ >= 0) close(fd_);
}

bool CStdioFile::Open(const std::string& path, unsigned flags) {
  if (fd_ >= 0 || writing_) return false;
  if (flags == (modeCreate | modeWrite | typeText)) {
    writing_ = writer_.Open(path);
    return writing_;
  }
  if (flags != (modeRead | typeText)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  readFailed_ = false;
  buffer_.clear();
  begin_ = 0;
  return true;
}

// Reads the next chunk into the buffer, keeping the unread bytes. False at the end or on error.
bool CStdioFile::Fill() {
  if (fd_ < 0) return false;
  buffer_.erase(0, begin_);
  begin_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kReadChunk);
  ssize_t got;
  do {
    got = read(fd_, buffer_.data() + kept, kReadChunk);
  } while (got < 0 && errno == EINTR);
  buffer_.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
  if (got < 0) readFailed_ = true;
  return got > 0;
}

bool CStdioFile::ReadString(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (begin_ == buffer_.size() && !Fill()) break;
    any = true;
    const char* start = buffer_.data() + begin_;
    const std::size_t available = buffer_.size() - begin_;
    const void* lf = std::memchr(start, '\n', available);
    if (lf == nullptr) {
      line.append(start, available);
      begin_ = buffer_.size();
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    line.append(start, length);
    begin_ += length + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  if (readFailed_) line.clear();
  return any && !readFailed_;
}

bool CStdioFile::ReadRest(std::string& text) {
  text.assign(buffer_, begin_);
  buffer_.clear();
  begin_ = 0;
  if (fd_ >= 0) {
    struct stat st;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (fstat(fd_, &st) == 0 && at >= 0 && st.st_size > at) {
      // Room for one more chunk, so that the read that finds the end needs no new buffer.
      text.reserve(text.size() + static_cast<std::size_t>(st.st_size - at) + kReadChunk);
    }
    for (;;) {
      const std::size_t kept = text.size();
      const std::size_t room = std::max(kReadChunk, text.capacity() - kept);
      text.resize(kept + room);
      ssize_t got;
      do {
        got = read(fd_, text.data() + kept, room);
      } while (got < 0 && errno == EINTR);
      text.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
      if (got < 0) readFailed_ = true;
      if (got <= 0) break;
    }
  }
  CrLfToLf(text);
  return !readFailed_;
}

bool CStdioFile::WriteString(std::string_view text) {
  if (!writing_) return false;
  std::string disk;
  disk.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') disk += '\r';
    disk += c;
  }
  if (writer_.Write(disk)) return true;
  writing_ = false;
  return false;
}

bool CStdioFile::Close() {
  if (writing_) {
    writing_ = false;
    return writer_.Commit();
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  buffer_.clear();
  begin_ = 0;
  return true;
}

}  // namespace rt
