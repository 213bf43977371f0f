#pragma once
// The 60 skills of the game: where each stands on screen, its controls, its place in a build
// file and how the text export names it. The skill number (1 to 60) is its identity.

#include <array>
#include <cstddef>
#include <span>

namespace model {

inline constexpr int kSkillCount = 60;

// For the compile-time checks that hold the tables of skills to the count: a table that
// misses a skill, holds one twice or names one that does not exist stops the build, rather
// than reading past the values or leaving a skill out.
constexpr bool IsSkillNumber(int n) { return n >= 1 && n <= kSkillCount; }

// Whether values holds each of first to first + kSkillCount - 1 exactly once.
constexpr bool HoldsEachSkillOnce(std::span<const int> values, int first) {
  if (values.size() != static_cast<std::size_t>(kSkillCount)) return false;
  for (int v = first; v < first + kSkillCount; ++v) {
    int seen = 0;
    for (const int x : values) seen += x == v;
    if (seen != 1) return false;
  }
  return true;
}

// Whether runs of skill numbers, each ending at one of lasts and starting after the one
// before it, take every skill once in order: the lasts rise, and the final one is the last
// skill.
constexpr bool EndsTakeEverySkill(std::span<const int> lasts) {
  int previous = 0;
  for (const int last : lasts) {
    if (last <= previous) return false;
    previous = last;
  }
  return previous == kSkillCount;
}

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
