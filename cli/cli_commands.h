#pragma once
// The command line of tarnwick2-cli.

#include <ostream>
#include <span>

#include "cli/standard_output.h"

namespace cli {

// Runs the command line without the program name; returns the exit status.
int Run(std::span<char* const> args, StandardOutput& out, std::ostream& err);

}  // namespace cli
