#pragma once
// Starting a program of the build and waiting for its end, on the system the tests are built
// for:
//   int RunProgram(const std::vector<std::string>& argv, const std::string& stdoutPath,
//                  const std::string& stderrPath, const std::string& temporaryFolder)
// runs argv[0] with the arguments after it, its standard output and error written to the two
// files and its temporary folder the one given, and returns its exit status (-1 when it could
// not be started or did not end by itself).

#ifdef _WIN32
#include "tests/support/windows/run_program.h"
#else
#include "tests/support/posix/run_program.h"
#endif
