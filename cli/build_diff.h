#pragma once
// How two builds differ: the skills whose stored values differ, and whether the memos do.

#include <string>
#include <vector>

#include "model/skill_build.h"

namespace cli {

struct SkillDifference {
  int skill;  // skill number
  float a;
  float b;

  double Difference() const { return static_cast<double>(b) - static_cast<double>(a); }
};

struct BuildDifference {
  std::vector<SkillDifference> skills;  // in skill-number order
  bool memoDiffers = false;

  bool Any() const { return memoDiffers || !skills.empty(); }
};

// Two values are the same when they compare equal (0.0 and -0.0 are one value) or are both
// not a number, so a build is never different from itself. Memos are compared byte for byte.
BuildDifference CompareBuilds(const model::SkillBuild& a, const model::SkillBuild& b);

// "%.1f" of d with its sign always written: "+12.5", "-3.0", "+0.0"; not a number has none.
std::string SignedTenths(double d);

}  // namespace cli
