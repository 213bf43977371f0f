#include "runtime/stdio_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/text_mode.h"

namespace rt {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

const ReadCall kSystemReadCall = ::read;
ReadCall g_readCall = kSystemReadCall;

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
  // Without O_NONBLOCK opening a named pipe waits for a writer, for good if none comes.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  length_ = static_cast<std::uint64_t>(st.st_size);
  bytesRead_ = 0;
  readLimit_ = static_cast<std::size_t>(-1);
  readFailed_ = false;
  buffer_.clear();
  begin_ = 0;
  return true;
}

// One read of at most size bytes that stops one byte past the read limit; going past it
// counts as a failed read.
ssize_t CStdioFile::ReadSome(char* data, std::size_t size) {
  const std::size_t allowed = readLimit_ - bytesRead_ + 1;  // the limit, then one byte to see it passed
  if (readLimit_ != static_cast<std::size_t>(-1)) size = std::min(size, allowed);
  ssize_t got;
  do {
    got = g_readCall(fd_, data, size);
  } while (got < 0 && errno == EINTR);
  if (got > 0) bytesRead_ += static_cast<std::size_t>(got);
  if (got < 0 || bytesRead_ > readLimit_) {
    readFailed_ = true;
    return -1;
  }
  return got;
}

// Reads the next chunk into the buffer, keeping the unread bytes. False at the end or on error.
bool CStdioFile::Fill() {
  if (fd_ < 0) return false;
  buffer_.erase(0, begin_);
  begin_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kReadChunk);
  const ssize_t got = ReadSome(buffer_.data() + kept, kReadChunk);
  buffer_.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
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
  std::string disk = buffer_.substr(begin_);
  buffer_.clear();
  begin_ = 0;
  while (Fill()) {
    disk += buffer_;
    buffer_.clear();
  }
  text = FromTextMode(disk);
  return !readFailed_;
}

bool CStdioFile::WriteString(std::string_view text) {
  if (!writing_) return false;
  if (writer_.Write(ToTextMode(text))) return true;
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
