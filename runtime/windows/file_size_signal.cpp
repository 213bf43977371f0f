#include "runtime/file_size_signal.h"

namespace rt {

// Windows has no file size limit that ends the program: a write beyond a quota or a full disk
// simply fails.
void IgnoreFileSizeSignal() {}

}  // namespace rt
