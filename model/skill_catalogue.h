#pragma once
// The 60 skills of the game: where each stands on screen, its controls, its place in a build
// file and how the text export names it. The skill number (1 to 60) is its identity.

#include <array>
#include <span>

namespace model {

inline constexpr int kSkillCount = 60;

struct SkillInfo {
  int number;                  // 1 to 60: screen row, gauge index, export order, preset key
  const char* group;           // caption of the group box the row stands in
  const char* label;           // screen label
  int editId;
  int spinId;
  int gaugeId;
  int filePosition;            // 0 to 59: place among the values of line 1 of a build file
  const char* exportSection;   // header the export lists the skill under
  const char* exportLabel;     // name the export prints
  int exportTabs;              // tabs between the export label and its value: 1 or 2
};

// Indexed by skill number - 1.
extern const std::array<SkillInfo, kSkillCount> kSkills;

// The row of skill `number` (1 to 60).
const SkillInfo& Skill(int number);

// The skill whose edit box, spin or gauge has `controlId`; nullptr when none has it.
const SkillInfo* SkillByControlId(int controlId);

// The skill stored at `filePosition` (0 to 59) of a build file.
const SkillInfo& SkillAtFilePosition(int filePosition);

}  // namespace model
