#include "platform/runtime/stdio_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// CR LF becomes LF; a CR that no LF follows stays.
void AppendFromDisk(std::string& out, std::string_view raw) {
  out.reserve(out.size() + raw.size());
  std::size_t i = 0;
  for (std::size_t cr; (cr = raw.find('\r', i)) != std::string_view::npos; i = cr + 1) {
    out.append(raw.substr(i, cr - i));
    if (cr + 1 == raw.size() || raw[cr + 1] != '\n') out += '\r';
  }
  out.append(raw.substr(i));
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
  text.clear();
  while (Fill()) {
  }
  AppendFromDisk(text, std::string_view(buffer_).substr(begin_));
  begin_ = buffer_.size();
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
