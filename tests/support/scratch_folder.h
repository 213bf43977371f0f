#pragma once
// A fresh folder for one test or benchmark, removed with everything in it afterwards.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/file_names.h"

class ScratchFolder {
 public:
  // In the system's temporary folder (TMPDIR on POSIX, the wine prefix's own under wine).
  ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path path = base / ("tw-test-" + std::to_string(random()));
      // create_directory is false for a name that exists: another folder's, never reused.
      if (std::filesystem::create_directory(path, error)) m_path = path;
    }
    // A test that cannot have its folder fails with this; a benchmark stops.
    if (m_path.empty()) throw std::runtime_error("cannot create a folder in " + base.string());
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
  ~ScratchFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error)) {
      if (entry.is_directory(error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
      }
    }
    std::filesystem::remove_all(m_path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return NameText(m_path / NamePath(name)); }
  const std::filesystem::path& Root() const { return m_path; }

  // The names in the folder, sorted, so that a stray temporary file shows in a comparison.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
      names.push_back(NameText(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path m_path;
};

// The file's bytes; "<no file>" when there is no regular file at path.
inline std::string ReadBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(NamePath(path), error)) return "<no file>";
  std::ifstream in(NamePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(NamePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
