#include "ui/skill_gauge.h"

#include "model/value_rules.h"

BOOL CSkillGauge::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_LBUTTONDOWN) return CProgressCtrl::OnWndMsg(message, wParam, lParam, result);
  const auto packed = static_cast<std::uintptr_t>(lParam);
  OnLButtonDown(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))});
  *result = 0;
  return TRUE;
}

// One point per pixel column, rounded up to the next 5.0 points.
void CSkillGauge::OnLButtonDown(UINT, POINT point) {
  const int position = model::GaugeLevelForColumn(point.x);
  SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
  GetParent()->PostMessage(WM_GAUGE_SET, static_cast<WPARAM>(m_nIndex), position);
  // Taking the focus commits the edit box that had it, before WM_GAUGE_SET is handled.
  SetFocus();
  Default();
}
