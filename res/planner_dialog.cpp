// Dialog template 102, the main window: one row of controls per skill in four groups,
// the total and the memo.

#include <array>
#include <string>
#include <vector>

#include "model/skill_catalogue.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/templates.h"
#include "version.h"

namespace {

// Where the rows of one run of skills stand; every other control of a row is placed
// relative to its edit box.
struct RowRun {
  int first, last;
  bool right;       // right column
  int firstEditY;
  int editX;
  int spinX, spinDy;
  int labelX, labelDy;
  int gaugeX, gaugeDy;
};

constexpr RowRun kRowRuns[] = {
    {1, 9, false, 7, 119, 101, 0, 65, 2, 3, 2},
    {10, 19, false, 127, 119, 101, 0, 65, 2, 2, 2},
    {20, 29, false, 255, 119, 101, 1, 65, 2, 2, 2},
    {30, 39, true, 5, 275, 257, 1, 211, 3, 147, 3},
    {40, 60, true, 106, 275, 257, 0, 211, 2, 147, 1},
};
constexpr int kRowPitch = 10;

constexpr bool RunsTakeEverySkill() {
  std::array<int, std::size(kRowRuns)> lasts{};
  for (std::size_t i = 0; i < lasts.size(); ++i) {
    if (kRowRuns[i].first != (i == 0 ? 1 : kRowRuns[i - 1].last + 1)) return false;
    lasts[i] = kRowRuns[i].last;
  }
  return model::EndsTakeEverySkill(lasts);
}
static_assert(RunsTakeEverySkill(), "every skill has its row, one after the other");

// The frame around each screen group, captioned with the group of its first skill.
struct GroupBox {
  int firstSkill;
  int x, y, width, height;
};
constexpr GroupBox kGroupBoxes[] = {
    {1, 0, 0, 142, 110},
    {10, 0, 120, 142, 120},
    {20, 0, 248, 142, 120},
    {30, 145, 0, 153, 322},
};

constexpr bool GroupsStartAtSkills() {
  int previous = 0;
  for (const GroupBox& g : kGroupBoxes) {
    if (g.firstSkill <= previous || !model::IsSkillNumber(g.firstSkill)) return false;
    previous = g.firstSkill;
  }
  return kGroupBoxes[0].firstSkill == 1;
}
static_assert(GroupsStartAtSkills(), "each group box frames skills from its first one on");

const RowRun& RunOf(int skill) {
  for (const RowRun& run : kRowRuns) {
    if (skill >= run.first && skill <= run.last) return run;
  }
  return kRowRuns[0];
}

int EditY(int skill) {
  const RowRun& run = RunOf(skill);
  return run.firstEditY + kRowPitch * (skill - run.first);
}

int CharacterCount(const std::string& utf8) {
  int count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

int LabelWidth(const model::SkillInfo& s) {
  const std::string label = s.label;
  if (!RunOf(s.number).right) {
    const bool wide = s.number <= 10 || s.number == 12 || s.number == 14 || s.number == 25 || s.number == 26;
    return wide ? 35 : 15;
  }
  if (label == "キック" || label == "ダンス") return 19;
  if (label == "物まね") return 21;
  if (label == "シャウト") return 24;
  if (label == "こんぼう") return 25;
  if (label == "ギャンブル") return 32;
  if (label == "パフォーマンス") return 44;
  switch (CharacterCount(label)) {
    case 1: return 8;
    case 2: return 15;
    default: return 28;  // the other four-character labels
  }
}

ControlTemplate Label(const model::SkillInfo& s) {
  const RowRun& run = RunOf(s.number);
  return {ControlKind::kStatic, -1, s.label, run.labelX, EditY(s.number) + run.labelDy, LabelWidth(s),
          run.right ? 8 : 10, SS_LEFT, 0, ""};
}

}  // namespace

DialogTemplate PlannerDialogTemplate() {
  DialogTemplate t{"ポコ泥シミュレータorz", 301, 403, "ＭＳ Ｐゴシック", 9, IDR_MAIN_MENU,
                   WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW | WS_EX_ACCEPTFILES, {}};
  auto& c = t.controls;
  // Each edit box directly followed by its spin, whose automatic buddy it becomes.
  for (const model::SkillInfo& s : model::kSkills) {
    const RowRun& run = RunOf(s.number);
    const int y = EditY(s.number);
    const DWORD border = s.number == 38 ? WS_BORDER : 0;
    c.push_back({ControlKind::kEdit, s.editId, "", run.editX, y, 20, 12, ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP | border,
                 WS_EX_CLIENTEDGE, s.label});
    c.push_back({ControlKind::kSpin, s.spinId, "", run.spinX, y + run.spinDy, 16, 10,
                 UDS_HORZ | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, s.label});
  }
  for (const model::SkillInfo& s : model::kSkills) {
    const RowRun& run = RunOf(s.number);
    c.push_back({ControlKind::kProgress, s.gaugeId, "", run.gaugeX, EditY(s.number) + run.gaugeDy, 58, 7, PBS_SMOOTH, 0,
                 s.label});
  }
  for (const GroupBox& g : kGroupBoxes) {
    c.push_back({ControlKind::kGroupBox, -1, model::Skill(g.firstSkill).group, g.x, g.y, g.width, g.height, 0, 0, ""});
  }
  for (const model::SkillInfo& s : model::kSkills) {
    if (s.number != 38) c.push_back(Label(s));
  }
  c.push_back({ControlKind::kStatic, -1, "Total：", 154, 333, 19, 10, SS_LEFT, 0, ""});
  c.push_back({ControlKind::kStatic, IDC_TOTAL, "", 178, 333, 65, 10, SS_LEFT, 0, "Total"});
  c.push_back({ControlKind::kStatic, -1, "MEMO：", 154, 349, 23, 8, SS_LEFT, 0, ""});
  c.push_back({ControlKind::kEdit, IDC_MEMO, "", 153, 360, 134, 37,
               ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, "MEMO"});
  c.push_back(Label(model::Skill(38)));
  return t;
}

DialogTemplate AboutDialogTemplate() {
  return DialogTemplate{"Tarnwick2のﾊﾞｰｼﾞｮﾝ情報",
                        235,
                        55,
                        "ＭＳ Ｐゴシック",
                        9,
                        0,
                        WS_CAPTION | WS_SYSMENU,
                        0,
                        {
                            {ControlKind::kIcon, -1, std::to_string(IDR_MAINFRAME), 11, 17, 20, 20, 0, 0, ""},
                            {ControlKind::kStatic, -1, kVersionText, 40, 10, 119, 8, SS_NOPREFIX, 0, ""},
                            {ControlKind::kButton, 1, "OK", 178, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, "OK"},
                        }};
}
