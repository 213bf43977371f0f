#include "platform/qt/controls/control_notifications.h"

#include <QAccessible>
#include <QWidget>

#include "platform/cwnd.h"
#include "platform/qt/handles.h"
#include "platform/qt/native_window.h"

void NotifyParent(QWidget* control, UINT code) {
  NativeWindow* native = NativeWindow::Of(control);
  CWnd* parent = CWnd::FromHandle(HwndOf(control->window()));
  if (!native || !parent) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(native->ControlId()), code),
                      reinterpret_cast<LPARAM>(HwndOf(control)));
}

void NotifyValueChange(QWidget* control, int value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(control, value);
  QAccessible::updateAccessibility(&event);
}
