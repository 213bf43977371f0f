#include "platform/dialog.h"

#include <QApplication>
#include <QScreen>
#include <charconv>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/kill_focus_notifier.h"
#include "platform/qt/controls/native_dialog.h"
#include "platform/qt/controls/native_edit.h"
#include "platform/qt/controls/native_memo.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/handles.h"
#include "platform/qt/menu.h"
#include "platform/qt/window_placement.h"
#include "runtime/c_number.h"

namespace {
NativeDialog* NativeOf(const CWnd* wnd) {
  return qobject_cast<NativeDialog*>(WidgetOf(wnd->GetSafeHwnd()));
}
}  // namespace

CDialog::CDialog(int templateId, CWnd*) : m_templateId(templateId) {}

CDialog::~CDialog() { DestroyWindow(); }

void CDialog::Realise() {
  const DialogTemplate* t = resources::FindDialog(m_templateId);
  if (!t) return;
  const QFont font = DialogFont(t->fontFace, t->fontPoints);
  const BaseUnits base = ComputeBaseUnits(font);
  auto* native = new NativeDialog(*t, base.x, base.y);
  native->setFont(font);
  Attach(HwndOf(native));
  if (t->menuId) native->SetMenuBar(CreateMenuBar(t->menuId, this, native));
  for (const ControlTemplate& c : t->controls) {
    if (c.id < 0 || !native->Item(c.id)) continue;
    auto plain = std::make_unique<CWnd>();
    plain->Attach(HwndOf(native->Item(c.id)));
    m_plainWindows.push_back(std::move(plain));
  }
  const BOOL focusFirst = OnInitDialog();
  // The platform centres a dialog within the work area when it opens. The window is created
  // first, so that the frame is known where the desktop tells it in advance.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    native->winId();
    native->move(CentredInWorkArea(native->frameGeometry().size(), screen->availableGeometry()));
  }
  if (focusFirst) {
    for (const ControlTemplate& c : t->controls) {
      if ((c.style & WS_TABSTOP) && native->Item(c.id)) {
        native->Item(c.id)->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
}

void CDialog::Teardown() {
  NativeDialog* native = NativeOf(this);
  if (!native) return;
  for (QWidget* child : native->findChildren<QWidget*>()) {
    if (CWnd* wnd = CWnd::FromHandle(HwndOf(child)); wnd && wnd->GetSafeHwnd() == HwndOf(child))
      wnd->Detach();
  }
  m_plainWindows.clear();
  Detach();
  delete native;
}

INT_PTR CDialog::DoModal() {
  Realise();
  NativeDialog* native = NativeOf(this);
  if (!native) return -1;
  m_result = native->exec();
  Teardown();
  return m_result;
}

BOOL CDialog::Create() {
  Realise();
  NativeDialog* native = NativeOf(this);
  if (!native) return FALSE;
  native->show();
  native->activateWindow();
  return TRUE;
}

void CDialog::DestroyWindow() { Teardown(); }

void CDialog::EndDialog(int result) {
  m_result = result;
  if (NativeDialog* native = NativeOf(this)) native->EndModal(result);
}

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

void CDialog::CommitFocusedBox() {
  NativeDialog* native = NativeOf(this);
  QWidget* focus = QApplication::focusWidget();
  if (!native || !focus || focus->window() != native) return;
  if (!qobject_cast<NativeEdit*>(focus) && !qobject_cast<NativeMemo*>(focus)) return;
  NotifyParent(focus, EN_KILLFOCUS);
  MarkCommitted(focus, true);
}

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
