#pragma once
// A folder of its own for the benchmarks' large files, removed with them at the end.

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchFiles {
 public:
  ScratchFiles() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tw-bench-XXXXXX";
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~ScratchFiles() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  bool Ok() const { return !m_path.empty(); }
  std::string Path(const char* name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};
