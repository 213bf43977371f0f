#include "cli/build_diff.h"

#include <cmath>

#include "runtime/c_number.h"

namespace cli {
namespace {

bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

BuildDifference CompareBuilds(const model::SkillBuild& a, const model::SkillBuild& b) {
  BuildDifference difference;
  for (const model::SkillInfo& skill : model::kSkills) {
    const float va = a.Value(skill.number);
    const float vb = b.Value(skill.number);
    if (!SameValue(va, vb)) difference.skills.push_back({skill.number, va, vb});
  }
  difference.memoDiffers = a.m_strMemo != b.m_strMemo;
  return difference;
}

std::string SignedTenths(double d) {
  const std::string text = rt::FormatTenths(d);
  return std::isnan(d) || std::signbit(d) ? text : "+" + text;
}

}  // namespace cli
