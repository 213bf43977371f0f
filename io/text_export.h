#pragma once
// The readable listing of a build: four section headers, a line for each skill above 0.0,
// then the memo block when the memo is not empty.

#include <array>
#include <string>
#include <vector>

#include "io/file_result.h"
#include "model/skill_build.h"

namespace io {

// One printf format per skill, in skill-number order (UTF-8), made from the catalogue.
extern const std::array<std::string, model::kSkillCount> kExportLineFormats;

// The listing as the pieces it is written in, each already the file's bytes (code page 932,
// LF line ends before text-mode writing): the six flushes of the skill lines (a flush with
// nothing to write gives no piece), then the memo block, holding the memo as it stands, when
// there is one.
std::vector<std::string> FormatExportPieces(const model::SkillBuild& build);

// Writes the listing to path by the same safe-save rules as a build file.
SaveResult ExportBuildText(const std::string& path, const model::SkillBuild& build);

}  // namespace io
