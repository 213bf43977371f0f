#pragma once
// The old bytes of a file that is written in place, kept in the user's cache folder until the
// write is through: a save killed part way, or whose put-back failed, leaves the old build
// where the user finds it, and the next start says where.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/save_status.h"

namespace rt {

// $XDG_CACHE_HOME/tarnwick2, else ~/.cache/tarnwick2 (the home from the user database where
// HOME is not set). Empty when neither is known.
std::string RecoveryFolder();

class RecoveryCopy {
 public:
  RecoveryCopy() = default;
  ~RecoveryCopy();  // a copy that was not removed stays for the user
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Writes bytes to a new file of the recovery folder named after the file they come from,
  // 0600 in a folder of 0700, and flushes it to the disk. It is locked while this object
  // holds it, so that a start meanwhile does not take it for one a killed save left.
  SaveStatus Keep(const std::string& fileName, std::string_view bytes);

  // The write went through, or the old bytes are back: the copy goes.
  void Remove();

  const std::string& Path() const { return m_path; }

 private:
  SaveStatus Write(int folder, std::string_view bytes, std::string& hidden);

  int m_fd = -1;
  std::string m_path;
};

// The copies in the recovery folder that no save holds, sorted: each is the old build of a
// file whose in-place save was killed or could not put its old bytes back.
std::vector<std::string> FindRecoveryCopies();

}  // namespace rt
