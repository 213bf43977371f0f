/*
 * Holds a position within a range and paints it as a bar. Messages reach NativeProc, which changes
 * that state and asks for a repaint, while paintEvent only reads it. A left press is handed to the
 * control's CWnd as WM_LBUTTONDOWN, so what a click does is decided there.
 */
#include "platform/qt/controls/native_progress.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "platform/cwnd.h"
#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/handles.h"

NativeProgress::NativeProgress(QWidget* parent, const ControlTemplate& t) : QWidget(parent) {
  SetControlId(t.id);
  setFocusPolicy(Qt::NoFocus);
  // A control's mouse input is its own: a click it ignores never reaches the window below.
  setAttribute(Qt::WA_NoMousePropagation);
}

LRESULT NativeProgress::NativeProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELPARAM(static_cast<unsigned>(m_min), static_cast<unsigned>(m_max));
      m_min = LOWORD(static_cast<std::uintptr_t>(lParam));
      m_max = HIWORD(static_cast<std::uintptr_t>(lParam));
      // std::clamp needs its bounds in order, so a reversed range such as 100 to 50 pins the
      // position at 100. A position moved here sends no notification.
      m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max));
      update();
      return old;
    }
    case PBM_SETPOS: {
      const int old = m_pos;
      m_pos = std::clamp(static_cast<int>(wParam), m_min, std::max(m_min, m_max));
      // Setting the same position again neither repaints nor notifies.
      if (m_pos != old) {
        update();
        NotifyValueChange(this, m_pos);
      }
      return old;
    }
    case PBM_GETPOS:
      return m_pos;
    default:
      return 0;
  }
}

void NativeProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect();
  painter.fillRect(frame, palette().color(QPalette::Base));
  const QRect inner = frame.adjusted(1, 1, -1, -1);
  // At least 1, so that an empty range does not divide by zero.
  const int span = std::max(1, m_max - m_min);
  // Multiplied before dividing, in 64 bits: 198 pixels at 25 of 0 to 100 fill 49.
  const int filled = static_cast<int>(static_cast<long long>(inner.width()) * (m_pos - m_min) / span);
  if (filled > 0) painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), QColor(0x00, 0x78, 0xd7));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(frame.topLeft(), frame.topRight());
  painter.drawLine(frame.topLeft(), frame.bottomLeft());
  // Drawn last, so the two shared corners come out light.
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(frame.bottomLeft(), frame.bottomRight());
  painter.drawLine(frame.topRight(), frame.bottomRight());
}

void NativeProgress::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Logical pixels: the level of a column does not depend on the screen's scale.
  const QPoint at = event->position().toPoint();
  if (CWnd* wnd = CWnd::FromHandle(HwndOf(this))) {
    wnd->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
  }
  event->accept();
}
