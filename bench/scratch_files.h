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
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFiles() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  bool Ok() const { return !path_.empty(); }
  std::string Path(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
