#pragma once
// What a program of this system sets up before its first line of work.

#include <string>
#include <vector>

namespace rt {

// The program's arguments after its own name, as the program's text: the bytes given on a
// POSIX system, the UTF-16 command line as UTF-8 on Windows (so that a name no code page
// holds still reaches the file calls unchanged).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and error carry the program's bytes unchanged: no LF becomes CR LF on the
// way, so that an export written there has the bytes of an export written to a file.
void KeepStandardStreamsBinary();

}  // namespace rt
