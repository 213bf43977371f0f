#include "runtime/posix/save_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rt {
namespace {

int OpenUnnamed(int folder, int flags, mode_t mode) { return openat(folder, ".", O_TMPFILE | flags, mode); }

}  // namespace

const SafeSaveCalls kSystemSafeSaveCalls = {::write, ::fsync, ::close, ::renameat, OpenUnnamed};
SafeSaveCalls g_safeSaveCalls = kSystemSafeSaveCalls;

}  // namespace rt
