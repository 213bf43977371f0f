#include "runtime/file_size_signal.h"

#include <csignal>

namespace rt {

// With the signal ignored, the write that would pass the limit fails with EFBIG instead.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace rt
