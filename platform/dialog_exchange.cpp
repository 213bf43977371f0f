// What every realisation's dialog does alike: its life, its default handlers and the exchange
// of member values with its controls; each realisation makes and tears down the window.

#include <charconv>

#include "platform/dialog.h"
#include "runtime/c_number.h"

CDialog::CDialog(int templateId, CWnd*) : m_templateId(templateId) {}

CDialog::~CDialog() { DestroyWindow(); }

void CDialog::DestroyWindow() { Teardown(); }

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  *result = 0;
  if (message == WM_CLOSE) {
    OnCancel();
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    if (LOWORD(wParam) == IDOK) return OnOK(), TRUE;
    if (LOWORD(wParam) == IDCANCEL) return OnCancel(), TRUE;
  }
  return FALSE;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.GetSafeHwnd()) return;
  if (CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id)) control.Attach(item->GetSafeHwnd());
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<float>(rt::Atof(pDX->m_pDlgWnd->GetDlgItem(id)->GetWindowText()));
    return;
  }
  // The platform's own short number text ("%g" with the float's digits).
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  pDX->m_pDlgWnd->SetDlgItemText(id, std::string(buffer, r.ptr));
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
  if (pDX->m_bSaveAndValidate) {
    value = pDX->m_pDlgWnd->GetDlgItem(id)->GetWindowText();
    return;
  }
  pDX->m_pDlgWnd->SetDlgItemText(id, value);
}
