#pragma once
// Runs a piece of a test as user and group nobody, in a child, so that a test run by the
// superuser still meets the rights of an ordinary user. Folders the child works in must be
// reachable by nobody.

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t kNobody = 65534;

// True when fn, run as nobody, returned true.
inline bool AsNobody(const std::function<bool()>& fn) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
