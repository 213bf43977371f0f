#pragma once
// The text export as the bytes the window's export writes, for sending to standard output.

#include <optional>
#include <string>

#include "model/skill_build.h"

namespace cli {

// Runs the window's export into a private temporary folder and returns the file's bytes; the
// file and the folder are removed again. Empty when the export could not be written, with
// `failedPath` set to where it tried.
std::optional<std::string> ExportBytes(const model::SkillBuild& build, std::string& failedPath);

}  // namespace cli
