#pragma once
// The command line as the Qt realisation takes it from main.

#include <string>
#include <vector>

#include "platform/win_app.h"

// The program's own arguments, byte for byte, kept before the toolkit starts; the toolkit is
// left with the program's name alone, so that none of them is taken for one of its options.
std::vector<std::string> TakeProgramArguments(int& argc, char** argv);
