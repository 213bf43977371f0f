#pragma once
// A real, small file system for the full-disk tests: a tmpfs of a few kilobytes mounted on
// a folder, which only the superuser may do (and not in every container). Unmounted with
// everything in it when the object goes.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& folder, std::size_t bytes) : m_folder(folder) {
    if (geteuid() != 0) {
      m_why = "mounting needs the superuser";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) != 0) {
      m_why = std::string("mount is not permitted here: ") + std::strerror(errno);
      return;
    }
    m_mounted = true;
  }
  ~SmallTmpfs() {
    if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Mounted() const { return m_mounted; }
  // Why it is not mounted.
  const std::string& Why() const { return m_why; }

  // Writes a file of zeros at path until the file system is full; false when it never was.
  static bool FillUp(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return errno == ENOSPC;
    static const char zeros[512] = {};
    bool full = false;
    for (int i = 0; i < 1 << 16 && !full; ++i) {
      full = std::fwrite(zeros, 1, sizeof zeros, f) != sizeof zeros || std::fflush(f) != 0;
    }
    std::fclose(f);
    return full;
  }

 private:
  std::string m_folder;
  bool m_mounted = false;
  std::string m_why;
};
