#pragma once
// The commands of tarnwick2-cli.

#include <ostream>
#include <span>
#include <string>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // a file could not be read or written
inline constexpr int kExitUsage = 2;      // wrong usage, unknown skill or title

// Runs the command line without the program name; returns the exit status.
int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace cli
