// tarnwick2-cli: reads, compares, exports, converts and edits build files without a window.

#include <iostream>

#include "cli/cli_commands.h"
#include "cli/command_context.h"
#include "io/messages.h"
#include "runtime/file_size_signal.h"
#include "runtime/program_start.h"
#include "runtime/recovery_copy.h"

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  rt::KeepStandardStreamsBinary();
  // The old build of a killed in-place save waits in the cache folder until the user takes it.
  for (const std::string& copy : rt::FindRecoveryCopies()) {
    std::cerr << cli::kProgram << ": " << io::WithPath(kRecoveryCopyFound, copy) << "\n";
  }
  cli::StandardOutput out;
  return cli::Run(argc, argv, out, std::cerr);
}
