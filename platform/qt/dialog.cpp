#include "platform/dialog.h"

#include <QApplication>
#include <QScreen>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/kill_focus_notifier.h"
#include "platform/qt/controls/native_dialog.h"
#include "platform/qt/controls/native_edit.h"
#include "platform/qt/controls/native_memo.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/handles.h"
#include "platform/qt/menu.h"
#include "platform/qt/window_placement.h"

namespace {
NativeDialog* NativeOf(const CWnd* wnd) {
  return qobject_cast<NativeDialog*>(WidgetOf(wnd->GetSafeHwnd()));
}
}  // namespace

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
    // Attached before OnInitDialog, so that GetDlgItem finds these controls there. An object
    // attached to the same control later takes over the map entry.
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
  // Already torn down or never realised: a further call does nothing.
  if (!native) return;
  // Window objects let go before the widgets are deleted; otherwise the handle map would keep
  // addresses that a later widget could be given.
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

void CDialog::EndDialog(int result) {
  m_result = result;
  if (NativeDialog* native = NativeOf(this)) native->EndModal(result);
}

void CDialog::CommitFocusedBox() {
  NativeDialog* native = NativeOf(this);
  QWidget* focus = QApplication::focusWidget();
  // Only an edit or memo box inside this dialog is committed; focus in another window is left
  // alone.
  if (!native || !focus || focus->window() != native) return;
  if (!qobject_cast<NativeEdit*>(focus) && !qobject_cast<NativeMemo*>(focus)) return;
  NotifyParent(focus, EN_KILLFOCUS);
  MarkCommitted(focus, true);
}
