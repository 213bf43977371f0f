#pragma once
// Builds and their differences as JSON for other programs: every number both as a number and
// as the "%.1f" text the window shows, every text in UTF-8.

#include <string>

#include "cli/build_diff.h"
#include "model/skill_build.h"

namespace cli {

// {"skills": [{"number", "label", "value", "text"} x 60], "memo", "total": {"value", "text"}}
std::string BuildJson(const model::SkillBuild& build);

// {"equal", "skills": [{"number", "label", "a", "b", "difference"} for each differing skill],
//  "total": {"a", "b"}, "memo": {"differs", "a", "b"}}; each of "a", "b" and "difference"
// is {"value", "text"}.
std::string DiffJson(const model::SkillBuild& a, const model::SkillBuild& b,
                     const BuildDifference& difference);

}  // namespace cli
