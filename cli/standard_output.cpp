#include "cli/standard_output.h"

#include <unistd.h>
#include <cerrno>

namespace cli {

DescriptorBuffer::DescriptorBuffer(int fd) : m_fd(fd) {
  setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool DescriptorBuffer::WriteAll(const char* data, std::size_t size) {
  while (m_error == 0 && size > 0) {
    const ssize_t written = write(m_fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      m_error = written < 0 ? errno : EIO;  // a write that takes nothing cannot go on
      break;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return m_error == 0;
}

bool DescriptorBuffer::Flush() {
  const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  return written;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// What does not fit the buffer goes out as it is, so that a large export is not copied.
std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
  const auto count = static_cast<std::size_t>(size);
  if (count <= static_cast<std::size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), data, count);
    pbump(static_cast<int>(count));
    return size;
  }
  return Flush() && WriteAll(data, count) ? size : 0;
}

int DescriptorBuffer::sync() { return Flush() ? 0 : -1; }

StandardOutput::StandardOutput() : std::ostream(nullptr), m_buffer(STDOUT_FILENO) {
  rdbuf(&m_buffer);
}

}  // namespace cli
