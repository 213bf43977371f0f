#pragma once
// The path of the current build file, exactly as it was given; empty when none is current.

#include <string>

extern std::string g_strFilePath;
