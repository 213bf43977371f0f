#include "model/title_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using model::SkillBuild;

struct ExpectedTitle {
  int popup;
  const char* family;
  int commandId;
  const char* text;
  float level;
  std::vector<int> skills;
};

// Every title of both preset popups in menu order, with what choosing it raises.
const std::vector<ExpectedTitle> kExpectedTitles = {
    {1, "ウォーリア系", 65535, "ウォーリア", 40.0f, {31, 36, 40, 41}},
    {1, "ウォーリア系", 32782, "ファイター", 70.0f, {31, 36, 40, 41}},
    {1, "ウォーリア系", 32783, "ナイト", 90.0f, {31, 36, 40, 41}},
    {1, "アルケミスト系", 32784, "アルケミスト", 40.0f, {45, 46, 47, 48}},
    {1, "アルケミスト系", 32785, "マスターウィザード", 70.0f, {45, 46, 47, 48}},
    {1, "アルケミスト系", 32786, "ウォーロック", 90.0f, {45, 46, 47, 48}},
    {1, "フォレスター系", 32787, "フォレスター", 40.0f, {35, 43, 44, 52}},
    {1, "フォレスター系", 32788, "フォレストマスター", 70.0f, {35, 43, 44, 52}},
    {1, "フォレスター系", 32789, "スカイウォーカー", 90.0f, {35, 43, 44, 52}},
    {1, "ネクロマンサー系", 32790, "ネクロマンサー", 40.0f, {38, 49, 50, 53}},
    {1, "ネクロマンサー系", 32791, "ダークプリースト", 70.0f, {38, 49, 50, 53}},
    {1, "ネクロマンサー系", 32792, "シャドウナイト", 90.0f, {38, 49, 50, 53}},
    {1, "クリエイター系", 32793, "クリエイター", 40.0f, {15, 16, 21, 23}},
    {1, "クリエイター系", 32794, "マスタークリエイター", 70.0f, {15, 16, 21, 23}},
    {1, "クリエイター系", 32795, "ジェネシス", 90.0f, {15, 16, 21, 23}},
    {1, "爆弾男系", 32796, "爆弾男/女", 40.0f, {6, 39, 43, 52}},
    {1, "爆弾男系", 32797, "超爆弾男/女", 70.0f, {6, 39, 43, 52}},
    {1, "爆弾男系", 32798, "ボンバーキング/クイーン", 90.0f, {6, 39, 43, 52}},
    {1, "ブリーダー系", 32804, "ブリーダー", 40.0f, {20, 44, 52, 54}},
    {1, "ブリーダー系", 32805, "ブリード マスター", 70.0f, {20, 44, 52, 54}},
    {1, "ブリーダー系", 32806, "ブリード ロード", 90.0f, {20, 44, 52, 54}},
    {1, "テンプルナイト系", 32807, "テンプルナイト", 40.0f, {8, 32, 41, 46, 48}},
    {1, "テンプルナイト系", 32808, "パラディン", 70.0f, {8, 32, 41, 46, 48}},
    {1, "テンプルナイト系", 32809, "セイクリッドロード", 90.0f, {8, 32, 41, 46, 48}},
    {1, "ドルイド系", 32810, "ドルイド", 40.0f, {46, 51, 52, 53}},
    {1, "ドルイド系", 32811, "マスタードルイド", 70.0f, {46, 51, 52, 53}},
    {1, "ドルイド系", 32812, "ドルイドキング", 90.0f, {46, 51, 52, 53}},
    {1, "紺碧の賢者系", 32816, "紺碧の賢者", 40.0f, {45, 46, 47, 48, 49, 50}},
    {1, "紺碧の賢者系", 32817, "深緋の賢者", 70.0f, {45, 46, 47, 48, 49, 50}},
    {1, "紺碧の賢者系", 32818, "白銀の賢者", 90.0f, {45, 46, 47, 48, 49, 50}},
    {1, "グレイトクリエイター系", 32813, "グレイトクリエイター", 40.0f, {}},
    {1, "グレイトクリエイター系", 32814, "クリエイトロード", 70.0f, {}},
    {1, "グレイトクリエイター系", 32815, "人間国宝", 90.0f, {}},
    {1, "傭兵系", 32819, "傭兵", 40.0f, {20, 34, 39, 41, 43}},
    {1, "傭兵系", 32820, "ヒットマン", 70.0f, {20, 34, 39, 41, 43}},
    {1, "傭兵系", 32821, "ゴッドファーザー", 90.0f, {20, 34, 39, 41, 43}},
    {1, "サムライ系", 32822, "サムライ", 40.0f, {1, 3, 7, 13, 31, 41}},
    {1, "サムライ系", 32823, "サムライ マスター", 70.0f, {1, 3, 7, 13, 31, 41}},
    {1, "サムライ系", 32824, "将軍", 90.0f, {1, 3, 7, 13, 31, 41}},
    {2, "マインビショップ系", 32825, "マインビショップ", 40.0f, {21, 48, 49, 51}},
    {2, "マインビショップ系", 32826, "メタルビショップ", 70.0f, {21, 48, 49, 51}},
    {2, "マインビショップ系", 32827, "フルメタルビショップ", 90.0f, {21, 48, 49, 51}},
    {2, "厨房師系", 32828, "厨房師", 40.0f, {9, 20, 22}},
    {2, "厨房師系", 32829, "マスター厨房師", 70.0f, {9, 20, 22}},
    {2, "厨房師系", 32830, "ゴッド厨房師", 90.0f, {9, 20, 22}},
    {2, "アサシン系", 32831, "アサシン", 40.0f, {10, 25, 31, 37, 39, 43, 52}},
    {2, "アサシン系", 32832, "忍者", 70.0f, {10, 25, 31, 37, 39, 43, 52}},
    {2, "アサシン系", 32833, "御庭番", 90.0f, {10, 25, 31, 37, 39, 43, 52}},
    {2, "海戦士系", 32834, "海戦士", 40.0f, {18, 20, 21, 33, 54}},
    {2, "海戦士系", 32835, "英雄海戦士", 70.0f, {18, 20, 21, 33, 54}},
    {2, "海戦士系", 32836, "海王", 90.0f, {18, 20, 21, 33, 54}},
    {2, "ブレイブナイト系", 32837, "ブレイブナイト", 40.0f, {2, 9, 32, 36, 41}},
    {2, "ブレイブナイト系", 32838, "アーマーナイト", 70.0f, {2, 9, 32, 36, 41}},
    {2, "ブレイブナイト系", 32839, "ジャスティスタンク", 90.0f, {2, 9, 32, 36, 41}},
    {2, "イビルナイト系", 32840, "イビルナイト", 40.0f, {12, 31, 38, 50}},
    {2, "イビルナイト系", 32841, "デスナイト", 70.0f, {12, 31, 38, 50}},
    {2, "イビルナイト系", 32842, "ヘルナイト", 90.0f, {12, 31, 38, 50}},
    {2, "コスプレイヤー系", 32843, "コスプレイヤー", 40.0f, {2, 3, 24, 26, 43, 59}},
    {2, "コスプレイヤー系", 32844, "コスプレヒーロー/ヒロイン", 70.0f, {2, 3, 24, 26, 43, 59}},
    {2, "コスプレイヤー系", 32845, "ヒーロー/ヒロイン", 90.0f, {2, 3, 24, 26, 43, 59}},
    {2, "物好き系", 32846, "物好き", 40.0f, {10, 11, 12, 17, 42, 59}},
    {2, "物好き系", 32847, "ネタ師変人", 70.0f, {10, 11, 12, 17, 42, 59}},
    {2, "物好き系", 32848, "神ネタ師", 90.0f, {10, 11, 12, 17, 42, 59}},
    {2, "アスリート系", 32849, "アスリート", 40.0f, {10, 11, 14, 52}},
    {2, "アスリート系", 32850, "トライアスリート", 70.0f, {10, 11, 14, 52}},
    {2, "アスリート系", 32851, "鉄人", 90.0f, {10, 11, 14, 52}},
    {2, "酔拳士系", 32852, "酔拳士", 40.0f, {3, 6, 30, 40, 42}},
    {2, "酔拳士系", 32853, "酔拳マスター", 70.0f, {3, 6, 30, 40, 42}},
    {2, "酔拳士系", 32854, "酔拳聖", 90.0f, {3, 6, 30, 40, 42}},
    {2, "荒くれ系", 32855, "荒くれ", 40.0f, {4, 10, 14, 30, 40, 59}},
    {2, "荒くれ系", 32856, "レスラー", 70.0f, {4, 10, 14, 30, 40, 59}},
    {2, "荒くれ系", 32857, "チャンピオン", 90.0f, {4, 10, 14, 30, 40, 59}},
    {2, "新人アイドル系", 32858, "新人アイドル", 40.0f, {11, 56, 59, 60}},
    {2, "新人アイドル系", 32859, "（不明）", 70.0f, {11, 56, 59, 60}},
    {2, "新人アイドル系", 32860, "（不明）", 90.0f, {11, 56, 59, 60}},
    {2, "ハウスキーパー系", 32861, "ハウスキーパー", 40.0f, {20, 24, 29}},
    {2, "ハウスキーパー系", 32862, "メイド", 70.0f, {20, 24, 29}},
    {2, "ハウスキーパー系", 32863, "アビゲイル", 90.0f, {20, 24, 29}},
};

SkillBuild FilledBuild(float value) {
  SkillBuild build;
  build.values.fill(value);
  build.m_strMemo = "memo\r\nline";
  return build;
}

const model::TitleFamily& FamilyOf(int commandId) {
  auto ref = model::FindTitleByCommandId(commandId);
  if (!ref) throw std::runtime_error("no title " + std::to_string(commandId));
  return *ref->family;
}

void Apply(int commandId, SkillBuild& build) {
  auto ref = model::FindTitleByCommandId(commandId);
  ASSERT_TRUE(ref) << commandId;
  model::ApplyTitlePreset(*ref->family, ref->Level(), build);
}

TEST(TitlePresets, MenuHoldsEveryTitleInOrder) {
  std::vector<const model::TitleInfo*> titles;
  std::vector<const model::TitleFamily*> families;
  for (const model::TitleFamily& family : model::kTitleFamilies)
    for (const model::TitleInfo& title : family.titles) {
      titles.push_back(&title);
      families.push_back(&family);
    }
  ASSERT_EQ(titles.size(), kExpectedTitles.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const ExpectedTitle& e = kExpectedTitles[i];
    SCOPED_TRACE(e.text);
    EXPECT_EQ(titles[i]->commandId, e.commandId);
    EXPECT_STREQ(titles[i]->text, e.text);
    EXPECT_STREQ(families[i]->popupText, e.family);
    EXPECT_EQ(families[i]->presetPopup, e.popup);
  }
}

TEST(TitlePresets, EachTitleRaisesItsFamilySkillsToItsLevelAndNothingElse) {
  for (const ExpectedTitle& e : kExpectedTitles) {
    SCOPED_TRACE(std::to_string(e.commandId) + " " + e.text);
    auto ref = model::FindTitleByCommandId(e.commandId);
    ASSERT_TRUE(ref);
    EXPECT_STREQ(ref->Title().text, e.text);
    EXPECT_EQ(ref->Level(), e.level);

    SkillBuild build = FilledBuild(5.0f);
    model::ApplyTitlePreset(*ref->family, ref->Level(), build);
    SkillBuild expected = FilledBuild(5.0f);
    for (int skill : e.skills) expected.Value(skill) = e.level;
    EXPECT_EQ(build.values, expected.values);
    EXPECT_EQ(build.m_strMemo, expected.m_strMemo);
  }
}

TEST(TitlePresets, IdsOutsideTheTitlesFindNothing) {
  for (int id : {0, model::kAntidoteCommandId, 32799, 32800, 32803, 32864, 65534, -1}) {
    EXPECT_FALSE(model::FindTitleByCommandId(id)) << id;
  }
}

TEST(TitlePresets, WarriorWithItsOddIdIsAnOrdinaryFirstTitle) {
  auto ref = model::FindTitleByCommandId(65535);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->tier, 0);
  EXPECT_STREQ(ref->family->popupText, "ウォーリア系");
  SkillBuild build;
  model::ApplyTitlePreset(*ref->family, ref->Level(), build);
  SkillBuild expected;
  for (int skill : {31, 36, 40, 41}) expected.Value(skill) = 40.0f;
  EXPECT_EQ(build.values, expected.values);
}

TEST(TitlePresets, TextFindsTheTitleWithExactlyThatText) {
  for (const ExpectedTitle& e : kExpectedTitles) {
    if (std::string(e.text) == "（不明）") continue;
    auto found = model::FindTitlesByText(e.text);
    ASSERT_EQ(found.size(), 1u) << e.text;
    EXPECT_EQ(found[0].Title().commandId, e.commandId);
  }
  // The two unnamed titles share their text: both are returned, lower tier first.
  auto unknown = model::FindTitlesByText("（不明）");
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0].Title().commandId, 32859);
  EXPECT_EQ(unknown[1].Title().commandId, 32860);
  // Half-width parentheses, stray blanks, family texts and the reset command are not titles.
  for (const char* text : {"(不明)", "御庭番 ", "ブリードマスター", "爆弾男／女", "アサシン系",
                           "アンチドート", ""}) {
    EXPECT_TRUE(model::FindTitlesByText(text).empty()) << text;
  }
}

TEST(TitlePresets, FamilyWithoutSkillsChangesNothing) {
  for (int id : {32813, 32814, 32815}) {
    const model::TitleFamily& family = FamilyOf(id);
    EXPECT_FALSE(family.HasSkills());
    EXPECT_TRUE(family.Skills().empty());
    SkillBuild build = FilledBuild(0.0f);
    build.Value(15) = -3.0f;
    build.Value(21) = 12.5f;
    const SkillBuild before = build;
    Apply(id, build);
    EXPECT_EQ(build.values, before.values) << id;
    EXPECT_EQ(build.m_strMemo, before.m_strMemo);
  }
  int withSkills = 0;
  for (const model::TitleFamily& family : model::kTitleFamilies) withSkills += family.HasSkills();
  EXPECT_EQ(withSkills, model::kTitleFamilyCount - 1);
}

TEST(TitlePresets, RaiseToLevelOnlyRaises) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value, level, expected;
  } cases[] = {
      {0.0f, 40.0f, 40.0f},     {39.9f, 40.0f, 40.0f},   {40.0f, 40.0f, 40.0f},
      {55.5f, 40.0f, 55.5f},    {89.99f, 90.0f, 90.0f},  {-5.0f, 70.0f, 70.0f},
      {150.0f, 90.0f, 150.0f},  {1e30f, 40.0f, 1e30f},   {inf, 90.0f, inf},
      {-inf, 40.0f, 40.0f},     {nan, 70.0f, 70.0f},
  };
  for (const Case& c : cases) {
    float v = c.value;
    model::RaiseToLevel(v, c.level);
    EXPECT_EQ(v, c.expected) << c.value << " to " << c.level;
  }
}

TEST(TitlePresets, NaNSkillTakesTheLevel) {
  SkillBuild build;
  build.Value(52) = std::numeric_limits<float>::quiet_NaN();
  Apply(32849, build);  // アスリート
  EXPECT_EQ(build.Value(52), 40.0f);
}

TEST(TitlePresets, PresetsStackToTheHighestLevel) {
  SkillBuild build;
  build.Value(11) = 20.0f;
  build.Value(14) = 60.0f;
  build.Value(25) = 95.0f;
  build.Value(31) = 150.0f;  // as a loaded file can give
  Apply(32833, build);       // 御庭番, 90.0
  Apply(32849, build);       // アスリート, 40.0

  SkillBuild expected;
  for (int skill : {10, 37, 39, 43, 52}) expected.Value(skill) = 90.0f;
  expected.Value(25) = 95.0f;
  expected.Value(31) = 150.0f;
  expected.Value(11) = 40.0f;
  expected.Value(14) = 60.0f;
  EXPECT_EQ(build.values, expected.values);
}

TEST(TitlePresets, LowerTierAfterHigherChangesNothing) {
  SkillBuild build;
  Apply(32851, build);  // 鉄人, 90.0
  const SkillBuild after90 = build;
  Apply(32849, build);  // アスリート, 40.0
  Apply(32850, build);  // トライアスリート, 70.0
  EXPECT_EQ(build.values, after90.values);
}

TEST(TitlePresets, MenuConstants) {
  EXPECT_STREQ(model::kPresetPopupTexts[0], "プリセット1(&P)");
  EXPECT_STREQ(model::kPresetPopupTexts[1], "プリセット2 (&O)");
  EXPECT_EQ(model::kAntidoteCommandId, 32781);
  EXPECT_STREQ(model::kAntidoteText, "アンチドート");
  // The tilde is the full-width one (U+FF5E), which code page 932 writes as 0x81 0x60.
  EXPECT_EQ(std::string(model::kAntidoteQuestion),
            "\xE3\x81\xBD\xE3\x81\x93\xE6\xB3\xA5\xE3\x81\xAF\xE6\xB6\x88\xE6\xAF\x92\xE3\x81\xA0"
            "\xEF\xBD\x9E\xEF\xBC\x81\xEF\xBC\x81");
  EXPECT_EQ(model::kTierLevels[0], 40.0f);
  EXPECT_EQ(model::kTierLevels[1], 70.0f);
  EXPECT_EQ(model::kTierLevels[2], 90.0f);
}

}  // namespace
