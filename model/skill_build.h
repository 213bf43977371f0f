#pragma once
// The build the player edits: one single-precision value per skill and the memo.

#include <array>
#include <string>

#include "model/skill_catalogue.h"

namespace model {

struct SkillBuild {
  std::array<float, kSkillCount> values{};  // by skill number - 1; nothing limits the range
  std::string m_strMemo;                    // code page 932 bytes, as the build file holds them;
                                            // CR LF between lines, as the memo box gives them

  float& Value(int skill) { return values[static_cast<std::size_t>(skill - 1)]; }
  float Value(int skill) const { return values[static_cast<std::size_t>(skill - 1)]; }
};

}  // namespace model
