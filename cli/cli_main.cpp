// tarnwick2-cli: reads, compares, exports, converts and edits build files without a window.

#include <iostream>

#include "cli/cli_commands.h"
#include "runtime/file_size_signal.h"
#include "runtime/program_start.h"

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  rt::KeepStandardStreamsBinary();
  cli::StandardOutput out;
  return cli::Run(argc, argv, out, std::cerr);
}
