#pragma once
// The command line of tarnwick2-cli.

#include <ostream>

#include "cli/standard_output.h"

namespace cli {

// Runs the command line of main's argc and argv (the arguments after the program's name, as
// the system gives them); returns the exit status.
int Run(int argc, char** argv, StandardOutput& out, std::ostream& err);

}  // namespace cli
