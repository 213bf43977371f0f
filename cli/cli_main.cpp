// tarnwick2-cli: reads, compares, exports, converts and edits build files without a window.

#include <iostream>

#include "cli/cli_commands.h"
#include "runtime/file_size_signal.h"

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  cli::StandardOutput out;
  return cli::Run({argv + 1, argv + argc}, out, std::cerr);
}
