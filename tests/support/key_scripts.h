#pragma once
// What a person does to the window, as one table both window systems' tests play: values
// typed, spin and gauge clicks, presets from the menu, a memo; each script then saves with
// Save As and exports, to names typed into the real dialogs. The files must be the same bytes
// on every system.

#include <vector>

#include "model/title_presets.h"

namespace key_scripts {

enum class Act {
  kType,   // skill's box: its text replaced by `text`, then Tab
  kSpin,   // skill's box clicked, its spin's arrow clicked `amount` times (< 0: the left one), then
           // Tab
  kGauge,  // a click at pixel column `amount` of skill's gauge
  kPreset,  // from preset popup `skill` (1 or 2): its family `amount` (0 the first), title `tier`
  kMemo,    // the memo clicked and `text` typed
};

struct Step {
  Act act;
  int skill;
  int amount;
  const char* text;
  int tier;
};

inline Step Type(int skill, const char* text) { return {Act::kType, skill, 0, text, 0}; }
inline Step Spin(int skill, int clicks) { return {Act::kSpin, skill, clicks, "", 0}; }
inline Step Gauge(int skill, int column) { return {Act::kGauge, skill, column, "", 0}; }
inline Step Preset(int popup, int family, int tier) {
  return {Act::kPreset, popup, family, "", tier};
}
inline Step Memo(const char* text) { return {Act::kMemo, 0, 0, text, 0}; }

struct Script {
  const char* name;  // the files written: NAME.moe (Save As) and NAME.txt (the export)
  std::vector<Step> steps;
};

inline const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {"typed",
       {Type(1, "523"), Type(2, "45"), Type(3, "99.95"), Type(30, "2000"), Type(31, "abc"),
        Type(40, "0.05"), Memo("Build A: 日本語メモ")}},
      {"clicked",
       {Type(4, "60"), Spin(4, 3), Spin(5, 2), Spin(5, -1), Gauge(6, 51), Gauge(41, 98),
        Gauge(42, 1), Memo("spins & gauges")}},
      {"presets",
       {Type(1, "95"), Preset(1, 0, 0), Preset(2, 1, 2), Preset(1, 2, 1), Type(20, "12.3"),
        Memo("称号 プリセット")}},
  };
  return scripts;
}

// The families of preset popup `popup` in their menu order.
inline const model::TitleFamily& FamilyOf(int popup, int index) {
  int seen = 0;
  for (const model::TitleFamily& family : model::kTitleFamilies) {
    if (family.presetPopup == popup && seen++ == index) return family;
  }
  return model::kTitleFamilies[0];
}

inline int PresetCommand(const Step& step) {
  return FamilyOf(step.skill, step.amount).titles[static_cast<std::size_t>(step.tier)].commandId;
}

}  // namespace key_scripts
