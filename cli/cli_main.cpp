// tarnwick2-cli: reads, compares, exports, converts and edits build files without a window.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "runtime/file_size_signal.h"

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cli::Run(args, std::cout, std::cerr);
}
