#pragma once
// Standard output as a stream that keeps the system's reason when a write to it fails.

#include <array>
#include <ostream>
#include <streambuf>

namespace cli {

// Bytes to a descriptor, buffered; the first failed write ends the writing and keeps its
// error number.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  int Error() const { return m_error; }  // 0 while every write has succeeded

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteAll(const char* data, std::size_t size);
  bool Flush();

  int m_fd;
  int m_error = 0;
  std::array<char, 64 * 1024> m_buffer;
};

class StandardOutput : public std::ostream {
 public:
  StandardOutput();
  int Error() const { return m_buffer.Error(); }

 private:
  DescriptorBuffer m_buffer;
};

}  // namespace cli
