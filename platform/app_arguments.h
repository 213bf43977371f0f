#pragma once
// What a realisation hands the application object when the program starts.

#include <string>
#include <vector>

// The program's own arguments, after its name, as ParseCommandLine reads them.
void SetAppArguments(std::vector<std::string> arguments);

// The status the program ends with: the message loop's, unless that is 0.
int AppExitStatus(int loopStatus, int exitInstanceStatus);
