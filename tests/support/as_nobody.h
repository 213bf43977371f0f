#pragma once
// Runs a piece of a test as user and group nobody, in a child, so that a test run by the
// superuser still meets the rights of an ordinary user. Folders the child works in must be
// reachable by nobody; its cache folder is nobody's own scratch one.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>

#include "tests/support/nobody.h"
#include "tests/support/scratch_cache.h"

// Becomes user and group nobody, with nobody's scratch cache folder; false when it cannot.
inline bool BecomeNobody() {
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         setenv("XDG_CACHE_HOME", NobodysCacheHome().c_str(), 1) == 0;
}

// True when fn, run as nobody, returned true.
inline bool AsNobody(const std::function<bool()>& fn) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (!BecomeNobody()) _exit(3);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
