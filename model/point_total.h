#pragma once
// The sum of a build measured against the game's cap.

#include <string>

#include "model/skill_build.h"

namespace model {

inline constexpr double kPointCap = 850.0;

// The double-precision sum of the 60 values, added in the game's fixed order.
double BuildTotal(const SkillBuild& build);

// The total label's text: "%.1f\t/ 850.0" up to the cap, "%.1f Over" with the excess above it.
std::string FormatTotalText(const SkillBuild& build);

}  // namespace model
