#pragma once
// Every test program keeps the user's cache folder out of reach: before main, XDG_CACHE_HOME
// points at a scratch folder of its own (scratch_cache.cpp), so that the recovery copies of
// in-place saves and the start's look for them never meet the user's own. User nobody has a
// cache folder of its own beside it.

#include <cstdlib>
#include <string>

// The base folder of this test program's cache folders, reachable by nobody.
inline const std::string& ScratchCacheBase() {
  static const std::string base = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tw-cache-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }();
  return base;
}

// XDG_CACHE_HOME of the tests, and of user nobody in the tests that act as nobody.
inline std::string ScratchCacheHome() { return ScratchCacheBase() + "/user"; }
inline std::string NobodysCacheHome() { return ScratchCacheBase() + "/nobody"; }

// The recovery folder the program uses under a cache folder.
inline std::string RecoveryFolderIn(const std::string& cacheHome) {
  return cacheHome + "/tarnwick2";
}
