// Sets the scratch cache folders up before main and removes them when the program ends.

#include "tests/support/scratch_cache.h"

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "tests/support/nobody.h"

namespace {

class ScratchCacheSetUp {
 public:
  ScratchCacheSetUp() : m_owner(getpid()) {
    const std::string& base = ScratchCacheBase();
    if (base.empty()) return;
    chmod(base.c_str(), 0755);
    mkdir(ScratchCacheHome().c_str(), 0700);
    mkdir(NobodysCacheHome().c_str(), 0700);
    if (geteuid() == 0 && chown(NobodysCacheHome().c_str(), kNobody, kNobody) != 0) {
      // Tests that act as nobody need the superuser anyway.
    }
    setenv("XDG_CACHE_HOME", ScratchCacheHome().c_str(), 1);
  }
  ~ScratchCacheSetUp() {
    // A forked child that ends normally leaves the folders to the test program.
    if (getpid() != m_owner || ScratchCacheBase().empty()) return;
    std::error_code error;
    std::filesystem::remove_all(ScratchCacheBase(), error);
  }

 private:
  pid_t m_owner;
};

const ScratchCacheSetUp g_scratchCache;

}  // namespace
