#include "model/skill_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using model::kSkills;

TEST(SkillCatalogue, LabelsIdsAndFilePositionsAreDistinct) {
  std::set<std::string> screenLabels, exportLabels;
  std::set<int> ids, positions;
  for (const model::SkillInfo& s : kSkills) {
    screenLabels.insert(s.label);
    exportLabels.insert(s.exportLabel);
    ids.insert({s.editId, s.spinId, s.gaugeId});
    positions.insert(s.filePosition);
  }
  EXPECT_EQ(screenLabels.size(), 60u);
  EXPECT_EQ(exportLabels.size(), 60u);
  EXPECT_EQ(ids.size(), 180u);
  ASSERT_EQ(positions.size(), 60u);
  EXPECT_EQ(*positions.begin(), 0);
  EXPECT_EQ(*positions.rbegin(), 59);
}

TEST(SkillCatalogue, NumbersFollowTheRows) {
  for (int n = 1; n <= model::kSkillCount; ++n) EXPECT_EQ(model::Skill(n).number, n);
}

TEST(SkillCatalogue, LookUpsFindTheRightSkill) {
  for (const model::SkillInfo& s : kSkills) {
    for (int id : {s.editId, s.spinId, s.gaugeId}) {
      ASSERT_NE(model::SkillByControlId(id), nullptr) << id;
      EXPECT_EQ(model::SkillByControlId(id)->number, s.number) << id;
    }
    EXPECT_EQ(model::SkillAtFilePosition(s.filePosition).number, s.number);
  }
  EXPECT_EQ(model::SkillByControlId(1077), nullptr);  // the total label is no skill's
  EXPECT_EQ(model::SkillByControlId(1176), nullptr);  // nor the memo box
  EXPECT_EQ(model::SkillAtFilePosition(0).number, 26);
  EXPECT_EQ(model::SkillAtFilePosition(59).number, 38);
  EXPECT_EQ(model::Skill(1).filePosition, 48);
  EXPECT_EQ(model::SkillByControlId(1177)->number, 38);
  EXPECT_EQ(model::SkillByControlId(1245)->number, 38);
}

TEST(SkillCatalogue, ExportNamesDifferFromTheScreenWhereTheListingSaysSo) {
  EXPECT_STREQ(model::Skill(5).label, "知能");
  EXPECT_STREQ(model::Skill(5).exportLabel, "精神力");
  EXPECT_STREQ(model::Skill(7).label, "精神力");
  EXPECT_STREQ(model::Skill(7).exportLabel, "知能");
  EXPECT_STREQ(model::Skill(21).exportLabel, "鍛治");
  EXPECT_STREQ(model::Skill(49).exportLabel, "召喚魔法");
  int differing = 0;
  for (const model::SkillInfo& s : kSkills) differing += std::string(s.label) != s.exportLabel;
  EXPECT_EQ(differing, 4);
  EXPECT_STREQ(model::Skill(1).exportSection, "【基本スキル】");
  EXPECT_STREQ(model::Skill(10).exportSection, "【戦闘スキル】");
  EXPECT_STREQ(model::Skill(29).exportSection, "【生産スキル】");
  EXPECT_STREQ(model::Skill(30).exportSection, "【戦闘スキル】");
}
