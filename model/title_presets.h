#pragma once
// The game titles of the two preset menus. Titles come in families of three tiers; choosing
// a title raises every skill of its family to the tier's level and leaves the rest alone.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/skill_build.h"

namespace model {

inline constexpr int kTierCount = 3;
// The level of the first, second and third title of every family.
inline constexpr std::array<float, kTierCount> kTierLevels = {40.0f, 70.0f, 90.0f};

inline constexpr int kMaxFamilySkills = 7;
inline constexpr int kTitleFamilyCount = 26;

// Captions of the two preset popups of the menu bar; the second has a blank before "(&O)".
inline constexpr std::array<const char*, 2> kPresetPopupTexts = {"プリセット1(&P)",
                                                                  "プリセット2 (&O)"};

// The first item of the first preset popup: clears the build after this question.
inline constexpr int kAntidoteCommandId = 32781;
inline constexpr const char* kAntidoteText = "アンチドート";
inline constexpr const char* kAntidoteQuestion = "ぽこ泥は消毒だ～！！";

struct TitleInfo {
  int commandId;
  const char* text;  // menu item text
};

struct TitleFamily {
  const char* popupText;  // text of the family's popup
  int presetPopup;        // 1 or 2: which of kPresetPopupTexts the family stands in
  // Skill numbers the family raises, unused places 0. "グレイトクリエイター系" has none: its
  // titles are in the menu but raise nothing, and the window binds no command to them.
  std::array<int, kMaxFamilySkills> skillNumbers;
  std::array<TitleInfo, kTierCount> titles;  // in tier order, the order of the popup

  std::span<const int> Skills() const {
    std::size_t n = 0;
    while (n < skillNumbers.size() && skillNumbers[n] != 0) ++n;
    return {skillNumbers.data(), n};
  }
  bool HasSkills() const { return skillNumbers[0] != 0; }
};

// The 26 families in menu order: the first 13 in popup 1 (after "アンチドート" and a
// separator), the other 13 in popup 2.
extern const std::array<TitleFamily, kTitleFamilyCount> kTitleFamilies;

// One title: its family and its tier (0 to 2).
struct TitleRef {
  const TitleFamily* family;
  int tier;

  const TitleInfo& Title() const { return family->titles[static_cast<std::size_t>(tier)]; }
  float Level() const { return kTierLevels[static_cast<std::size_t>(tier)]; }
};

// The title with this command id; none for any other id, "アンチドート" included.
std::optional<TitleRef> FindTitleByCommandId(int commandId);

// Every title whose menu text is exactly `text`, in menu order. Texts are unique except
// "（不明）", which names the second and the third title of "新人アイドル系": callers that
// need one title must then ask for its command id (32859 or 32860).
std::vector<TitleRef> FindTitlesByText(std::string_view text);

// Unless v >= level, v becomes level: values are only raised, and a value that does not
// compare (NaN) becomes the level. Values above 100.0 stay.
void RaiseToLevel(float& v, float level);

// Raises every skill of the family to level; nothing else in the build changes. The window
// shows the family's values and recomputes the total itself.
void ApplyTitlePreset(const TitleFamily& family, float level, SkillBuild& build);

}  // namespace model
