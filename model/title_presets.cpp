#include "model/title_presets.h"

#include <algorithm>
#include <unordered_map>

namespace model {

// Menu order. The first title of "ウォーリア系" carries 65535, outside the run of the other
// ids; it is routed like every other title.
constexpr std::array<TitleFamily, kTitleFamilyCount> kTitleFamilies = {{
    {"ウォーリア系", 1, {31, 36, 40, 41},
     {{{65535, "ウォーリア"}, {32782, "ファイター"}, {32783, "ナイト"}}}},
    {"アルケミスト系", 1, {45, 46, 47, 48},
     {{{32784, "アルケミスト"}, {32785, "マスターウィザード"}, {32786, "ウォーロック"}}}},
    {"フォレスター系", 1, {35, 43, 44, 52},
     {{{32787, "フォレスター"}, {32788, "フォレストマスター"}, {32789, "スカイウォーカー"}}}},
    {"ネクロマンサー系", 1, {38, 49, 50, 53},
     {{{32790, "ネクロマンサー"}, {32791, "ダークプリースト"}, {32792, "シャドウナイト"}}}},
    {"クリエイター系", 1, {15, 16, 21, 23},
     {{{32793, "クリエイター"}, {32794, "マスタークリエイター"}, {32795, "ジェネシス"}}}},
    {"爆弾男系", 1, {6, 39, 43, 52},
     {{{32796, "爆弾男/女"}, {32797, "超爆弾男/女"}, {32798, "ボンバーキング/クイーン"}}}},
    {"ブリーダー系", 1, {20, 44, 52, 54},
     {{{32804, "ブリーダー"}, {32805, "ブリード マスター"}, {32806, "ブリード ロード"}}}},
    {"テンプルナイト系", 1, {8, 32, 41, 46, 48},
     {{{32807, "テンプルナイト"}, {32808, "パラディン"}, {32809, "セイクリッドロード"}}}},
    {"ドルイド系", 1, {46, 51, 52, 53},
     {{{32810, "ドルイド"}, {32811, "マスタードルイド"}, {32812, "ドルイドキング"}}}},
    {"紺碧の賢者系", 1, {45, 46, 47, 48, 49, 50},
     {{{32816, "紺碧の賢者"}, {32817, "深緋の賢者"}, {32818, "白銀の賢者"}}}},
    {"グレイトクリエイター系", 1, {},
     {{{32813, "グレイトクリエイター"}, {32814, "クリエイトロード"}, {32815, "人間国宝"}}}},
    {"傭兵系", 1, {20, 34, 39, 41, 43},
     {{{32819, "傭兵"}, {32820, "ヒットマン"}, {32821, "ゴッドファーザー"}}}},
    {"サムライ系", 1, {1, 3, 7, 13, 31, 41},
     {{{32822, "サムライ"}, {32823, "サムライ マスター"}, {32824, "将軍"}}}},
    {"マインビショップ系", 2, {21, 48, 49, 51},
     {{{32825, "マインビショップ"}, {32826, "メタルビショップ"}, {32827, "フルメタルビショップ"}}}},
    {"厨房師系", 2, {9, 20, 22},
     {{{32828, "厨房師"}, {32829, "マスター厨房師"}, {32830, "ゴッド厨房師"}}}},
    {"アサシン系", 2, {10, 25, 31, 37, 39, 43, 52},
     {{{32831, "アサシン"}, {32832, "忍者"}, {32833, "御庭番"}}}},
    {"海戦士系", 2, {18, 20, 21, 33, 54},
     {{{32834, "海戦士"}, {32835, "英雄海戦士"}, {32836, "海王"}}}},
    {"ブレイブナイト系", 2, {2, 9, 32, 36, 41},
     {{{32837, "ブレイブナイト"}, {32838, "アーマーナイト"}, {32839, "ジャスティスタンク"}}}},
    {"イビルナイト系", 2, {12, 31, 38, 50},
     {{{32840, "イビルナイト"}, {32841, "デスナイト"}, {32842, "ヘルナイト"}}}},
    {"コスプレイヤー系", 2, {2, 3, 24, 26, 43, 59},
     {{{32843, "コスプレイヤー"}, {32844, "コスプレヒーロー/ヒロイン"}, {32845, "ヒーロー/ヒロイン"}}}},
    {"物好き系", 2, {10, 11, 12, 17, 42, 59},
     {{{32846, "物好き"}, {32847, "ネタ師変人"}, {32848, "神ネタ師"}}}},
    {"アスリート系", 2, {10, 11, 14, 52},
     {{{32849, "アスリート"}, {32850, "トライアスリート"}, {32851, "鉄人"}}}},
    {"酔拳士系", 2, {3, 6, 30, 40, 42},
     {{{32852, "酔拳士"}, {32853, "酔拳マスター"}, {32854, "酔拳聖"}}}},
    {"荒くれ系", 2, {4, 10, 14, 30, 40, 59},
     {{{32855, "荒くれ"}, {32856, "レスラー"}, {32857, "チャンピオン"}}}},
    {"新人アイドル系", 2, {11, 56, 59, 60},
     {{{32858, "新人アイドル"}, {32859, "（不明）"}, {32860, "（不明）"}}}},
    {"ハウスキーパー系", 2, {20, 24, 29},
     {{{32861, "ハウスキーパー"}, {32862, "メイド"}, {32863, "アビゲイル"}}}},
}};

namespace {
// A family's skills fill its first places, each a skill, none twice: the presets raise
// only values that exist.
constexpr bool FamiliesNameSkills() {
  for (const TitleFamily& family : kTitleFamilies) {
    const auto& skills = family.skillNumbers;
    bool ended = false;
    for (auto it = skills.begin(); it != skills.end(); ++it) {
      ended = ended || *it == 0;
      if (ended ? *it != 0 : !IsSkillNumber(*it) || std::find(skills.begin(), it, *it) != it) {
        return false;
      }
    }
  }
  return true;
}
static_assert(FamiliesNameSkills(), "every preset raises skills that exist");

// Calls f with every title in menu order.
template <typename F>
void ForEachTitle(F f) {
  for (const TitleFamily& family : kTitleFamilies)
    for (int tier = 0; tier < kTierCount; ++tier) f(TitleRef{&family, tier});
}
}  // namespace

std::optional<TitleRef> FindTitleByCommandId(int commandId) {
  static const auto byId = [] {
    std::unordered_map<int, TitleRef> map;
    ForEachTitle([&](const TitleRef& ref) { map.emplace(ref.Title().commandId, ref); });
    return map;
  }();
  auto it = byId.find(commandId);
  if (it == byId.end()) return std::nullopt;
  return it->second;
}

std::vector<TitleRef> FindTitlesByText(std::string_view text) {
  std::vector<TitleRef> found;
  ForEachTitle([&](const TitleRef& ref) {
    if (ref.Title().text == text) found.push_back(ref);
  });
  return found;
}

void RaiseToLevel(float& v, float level) {
  if (!(v >= level)) v = level;
}

void ApplyTitlePreset(const TitleFamily& family, float level, SkillBuild& build) {
  for (int skill : family.Skills()) RaiseToLevel(build.Value(skill), level);
}

}  // namespace model
