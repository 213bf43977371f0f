// The title presets and the reset preset.

#include "model/skill_catalogue.h"
#include "platform/modal.h"
#include "ui/planner_dlg.h"

void CPlannerDlg::ApplyTitlePreset(const model::TitleFamily& family, float level) {
  model::ApplyTitlePreset(family, level, m_build);
  for (int skill : family.Skills()) {
    ShowSkillValue(m_build.Value(skill), model::Skill(skill).editId, m_spins[static_cast<std::size_t>(skill - 1)]);
  }
  RecalcTotal();
}

void CPlannerDlg::OnAntidote() {
  if (AfxMessageBox(model::kAntidoteQuestion, MB_YESNO) == IDYES) ResetBuild();
}
