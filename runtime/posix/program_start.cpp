#include "runtime/program_start.h"

namespace rt {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// A POSIX stream has no text mode.
void KeepStandardStreamsBinary() {}

}  // namespace rt
