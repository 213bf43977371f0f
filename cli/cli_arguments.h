#pragma once
// The words of a command line that name skills and titles.

#include <optional>
#include <string>
#include <string_view>

#include "model/title_presets.h"

namespace cli {

struct SkillAssignment {
  int skill;         // skill number
  std::string text;  // what is committed, as if typed into the skill's edit box
};

// "SKILL=TEXT", split at the first "=". SKILL is a skill number 1 to 60 or a screen label.
// Empty with `error` set when SKILL names no skill.
std::optional<SkillAssignment> ParseSkillAssignment(std::string_view arg, std::string& error);

// A title by its command id or its exact menu text. Empty with `error` set when nothing or
// more than one title answers to it ("（不明）" names two titles).
std::optional<model::TitleRef> ParseTitle(std::string_view arg, std::string& error);

}  // namespace cli
