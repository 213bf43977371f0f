// Skill value entry: how typed and spun text becomes a value, the one moment it enters the
// record, and how a value is put back on screen.

#include "model/committed_value.h"
#include "model/point_total.h"
#include "model/value_rules.h"
#include "runtime/c_number.h"
#include "runtime/code_page.h"
#include "res/resource.h"
#include "ui/planner_dlg.h"

namespace {
// The spin reads the low 16 bits of its position as a signed number.
LPARAM SpinPosition(double value) {
  return MAKELPARAM(static_cast<unsigned>(model::TruncateToInt(value)) & 0xFFFF, 0);
}
}  // namespace

// While the text changes, only the gauge follows it.
void CPlannerDlg::OnSkillEditChange(CWnd& gauge, int editId) {
  const float v = model::ReadValueText(GetDlgItem(editId)->GetWindowText());
  gauge.SendMessage(PBM_SETPOS, static_cast<WPARAM>(model::GaugePositionForValue(v)), 0);
}

// The record takes a typed value only when its box loses the focus.
void CPlannerDlg::OnSkillEditKillFocus(float& value, int editId, CSpinButtonCtrl& spin) {
  value = model::CommittedValueFromText(GetDlgItem(editId)->GetWindowText());
  ShowSkillValue(value, editId, spin);
  RecalcTotal();
}

// The box holds only characters the code page can store, so the record gets exactly what it
// shows. Leaving an unchanged box keeps the memo's bytes, so passing through it does not turn
// bytes shown as "?", or a character's other code, into the box's own.
void CPlannerDlg::OnMemoKillFocus() {
  CWnd* memo = GetDlgItem(IDC_MEMO);
  if (!memo->SendMessage(EM_GETMODIFY, 0, 0)) return;
  m_build.m_strMemo = rt::Utf8ToCp932(memo->GetWindowText());
  memo->SendMessage(EM_SETMODIFY, FALSE, 0);
}

void CPlannerDlg::ShowSkillValue(float value, int editId, CSpinButtonCtrl& spin) {
  const std::string text = model::FormatValue(value);
  // The spin writes its whole number into the box first; the formatted text is the one that stays.
  spin.SendMessage(UDM_SETPOS, 0, SpinPosition(value));
  SetDlgItemText(editId, text);
}

void CPlannerDlg::ReadGaugeValue(CWnd& gauge, int editId, float& value) {
  const auto position = static_cast<int>(gauge.SendMessage(PBM_GETPOS, 0, 0));
  const std::string text = rt::FormatTenths(position * 0.1);
  SetDlgItemText(editId, text);
  value = model::ReadValueText(text);
}

void CPlannerDlg::RecalcTotal() {
  m_strTotal = model::FormatTotalText(m_build);
  SetDlgItemText(IDC_TOTAL, m_strTotal);
}
