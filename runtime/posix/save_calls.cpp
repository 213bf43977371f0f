#include "runtime/posix/save_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>

namespace rt {
namespace {

int OpenUnnamed(int folder, int flags, mode_t mode) {
  return openat(folder, ".", O_TMPFILE | flags, mode);
}
int LockExclusive(int fd) { return flock(fd, LOCK_EX); }

}  // namespace

const SafeSaveCalls kSystemSafeSaveCalls = {::write,     ::fsync,    ::close,     ::pwrite,
                                            ::ftruncate, ::renameat, OpenUnnamed, LockExclusive};
SafeSaveCalls g_safeSaveCalls = kSystemSafeSaveCalls;

}  // namespace rt
