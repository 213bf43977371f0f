#pragma once
// The old bytes of a file that is written in place, kept in the user's cache folder until the
// write is through: a save killed part way, or whose put-back failed, leaves the old build
// where the user finds it, and the next start says where. Each system keeps them in its own
// way (runtime/posix/, runtime/windows/).

#include <string>
#include <string_view>
#include <vector>

#include "runtime/save_status.h"

namespace rt {

// The recovery folder's name in the user's cache folder.
inline constexpr const char* kRecoveryFolderName = "tarnwick2";

// On POSIX $XDG_CACHE_HOME/tarnwick2, else ~/.cache/tarnwick2 (the home from the user
// database where HOME is not set); on Windows %LOCALAPPDATA%\tarnwick2. Empty when it is not
// known.
std::string RecoveryFolder();

// The name of a copy of fileName with letters before its extension: "mage.moe" becomes
// "mage.XXXXXXXX.moe", so that the copy opens as a build file as the old one did.
std::string RecoveryCopyName(const std::string& fileName, const std::string& letters);

class RecoveryCopy {
 public:
  RecoveryCopy() = default;
  ~RecoveryCopy();  // a copy that was not removed stays for the user
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Writes bytes to a new file of the recovery folder named after the file they come from,
  // readable by the user alone (0600 in a folder of 0700 on POSIX), and flushes it to the
  // disk. It is locked while this object holds it (on Windows, shared with no one), so that a
  // start meanwhile does not take it for one a killed save left.
  SaveStatus Keep(const std::string& fileName, std::string_view bytes);

  // The write went through, or the old bytes are back: the copy goes.
  void Remove();

  const std::string& Path() const { return m_path; }

 private:
  int m_fd = -1;  // the copy while it is held; on Windows the C runtime's, over its handle
  std::string m_path;
};

// The copies in the recovery folder that no save holds, sorted: each is the old build of a
// file whose in-place save was killed or could not put its old bytes back.
std::vector<std::string> FindRecoveryCopies();

}  // namespace rt
