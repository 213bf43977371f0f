#include "platform/qt/controls/native_client_area.h"

#include <QMouseEvent>

#include "platform/cwnd.h"
#include "platform/qt/handles.h"

void NativeClientArea::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NativeClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  if (CWnd* wnd = CWnd::FromHandle(HwndOf(window()))) {
    wnd->WindowProc(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
  }
}
