// The main window's message filter and the gauges' reset.

#include "model/skill_catalogue.h"
#include "ui/planner_dlg.h"

BOOL CPlannerDlg::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_KEYDOWN:
      // Enter and Escape do nothing anywhere in the window, and never close it.
      if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) return TRUE;
      break;
    case WM_LBUTTONDOWN:
      RecalcTotal();
      break;
    case WM_GAUGE_SET:
      OnGaugeSet(pMsg->wParam, pMsg->lParam);
      break;
    default:
      break;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CPlannerDlg::OnGaugeSet(WPARAM skill, LPARAM position) {
  if (skill >= 1 && skill <= static_cast<WPARAM>(model::kSkillCount)) {
    const model::SkillInfo& s = model::Skill(static_cast<int>(skill));
    const auto i = static_cast<std::size_t>(s.number - 1);
    m_spins[i].SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<unsigned>(position / 10) & 0xFFFF, 0));
    ReadGaugeValue(m_gauges[i], s.editId, m_build.Value(s.number));
  }
  RecalcTotal();
}

void CPlannerDlg::ResetGauge(CWnd* gauge) {
  gauge->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  gauge->SendMessage(PBM_SETPOS, 0, 0);
}
