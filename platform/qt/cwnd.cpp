#include "platform/cwnd.h"

#include <QApplication>
#include <QWidget>

#include "platform/qt/handles.h"
#include "platform/qt/native_window.h"
#include "platform/qt/posted_message.h"
#include "platform/window_routing.h"

namespace {
NativeWindow* NativeOf(HWND hWnd) { return NativeWindow::Of(WidgetOf(hWnd)); }
}  // namespace

// A native window of this platform hands its messages to the object FromHandle finds.
void RouteWindowMessages(HWND) {}
void EndWindowRouting(HWND) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return FALSE;
  // Qt's queue takes ownership of the event and deletes it after delivery.
  QCoreApplication::postEvent(WidgetOf(m_hWnd), new PostedMessageEvent(message, wParam, lParam));
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (NativeWindow* native = NativeOf(m_hWnd)) return native->NativeProc(message, wParam, lParam);
  return 0;
}

void CWnd::SetWindowText(const std::string& text) {
  if (NativeWindow* native = NativeOf(m_hWnd)) native->SetText(text);
}

std::string CWnd::GetWindowText() const {
  if (NativeWindow* native = NativeOf(m_hWnd)) return native->Text();
  return {};
}

int CWnd::GetDlgCtrlID() const {
  NativeWindow* native = NativeOf(m_hWnd);
  return native ? native->ControlId() : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
  // Goes by way of the top-level window, so a control can look up its siblings too.
  NativeWindow* dialog = m_hWnd ? NativeWindow::Of(WidgetOf(m_hWnd)->window()) : nullptr;
  QWidget* item = dialog ? dialog->Item(id) : nullptr;
  return item ? FromHandle(HwndOf(item)) : nullptr;
}

CWnd* CWnd::SetFocus() {
  // Read before the focus moves; null when the focused widget has no window object.
  CWnd* previous =
      QApplication::focusWidget() ? FromHandle(HwndOf(QApplication::focusWidget())) : nullptr;
  if (m_hWnd) WidgetOf(m_hWnd)->setFocus(Qt::OtherFocusReason);
  return previous;
}

CWnd* CWnd::GetParent() const {
  for (QWidget* p = m_hWnd ? WidgetOf(m_hWnd)->parentWidget() : nullptr; p; p = p->parentWidget()) {
    // Widgets without a window object are passed over.
    if (CWnd* wnd = FromHandle(HwndOf(p))) return wnd;
  }
  return nullptr;
}

void CWnd::ClientToScreen(POINT* point) const {
  if (!m_hWnd) return;
  // The client area of a dialog is the widget its controls stand on, below the menu bar.
  NativeWindow* native = NativeOf(m_hWnd);
  QWidget* area = native && native->Client() ? native->Client() : WidgetOf(m_hWnd);
  const QPoint global = area->mapToGlobal(QPoint(point->x, point->y));
  point->x = global.x();
  point->y = global.y();
}
