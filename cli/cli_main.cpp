// tarnwick2-cli: reads, compares, exports, converts and edits build files without a window.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/command_context.h"
#include "io/messages.h"
#include "runtime/file_size_signal.h"
#include "runtime/recovery_copy.h"

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  // The old build of a killed in-place save waits in the cache folder until the user takes it.
  for (const std::string& copy : rt::FindRecoveryCopies()) {
    std::cerr << cli::kProgram << ": " << io::WithPath(kRecoveryCopyFound, copy) << "\n";
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cli::Run(args, std::cout, std::cerr);
}
