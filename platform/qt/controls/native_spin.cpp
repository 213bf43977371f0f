#include "platform/qt/controls/native_spin.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/spin_arrow_keys.h"
#include "platform/qt/up_down_rules.h"

NativeSpin::NativeSpin(QWidget* parent, const ControlTemplate& t, NativeEdit* buddy)
    : QWidget(parent), m_buddy(buddy), m_style(t.style), m_repeat(new QTimer(this)) {
  SetControlId(t.id);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoMousePropagation);
  if (m_buddy && (m_style & UDS_ARROWKEYS)) {
    m_buddy->installEventFilter(new SpinArrowKeys([this](int delta) { Step(delta); }, this));
  }
  connect(m_repeat, &QTimer::timeout, this, &NativeSpin::RepeatHeldArrow);
}

void NativeSpin::SetPosition(int pos) {
  m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (m_buddy && (m_style & UDS_SETBUDDYINT)) m_buddy->SetText(std::to_string(m_pos));
  update();
  NotifyValueChange(this, m_pos);
}

void NativeSpin::Step(int delta) {
  // The buddy's text is the position when it is a whole number in range: the user may have
  // typed a new one since the position was last set.
  if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
    if (const std::optional<int> shown = BuddyPosition(m_buddy->Text(), m_lower, m_upper)) m_pos = *shown;
  }
  const int next = std::clamp(m_pos + delta, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (next != m_pos) SetPosition(next);
}

LRESULT NativeSpin::NativeProc(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE: {
      // The upper limit in the low word, the lower limit in the high word.
      m_upper = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      m_lower = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    }
    case UDM_SETPOS: {
      const int old = m_pos;
      SetPosition(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return old;
    }
    default:
      return 0;
  }
}

void NativeSpin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  const int half = width() / 2;
  const QRect left(0, 0, half, height());
  const QRect right(half, 0, width() - half, height());
  for (const auto& [area, arrow] : {std::pair{left, QStyle::PE_IndicatorArrowLeft}, std::pair{right, QStyle::PE_IndicatorArrowRight}}) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = area;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrowOption;
    arrowOption.initFrom(this);
    arrowOption.rect = area.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(arrow, &arrowOption, &painter, this);
  }
}

void NativeSpin::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // A press gives the focus to the buddy first, as the platform's up-down control does.
  if (m_buddy) m_buddy->setFocus(Qt::MouseFocusReason);
  m_heldDirection = event->position().x() < width() / 2.0 ? -1 : +1;
  m_heldMs = 0;
  Step(m_heldDirection);
  // The arrow repeats at the desktop's rate for held spin buttons.
  m_repeat->start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
  event->accept();
}

void NativeSpin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_repeat->stop();
  QWidget::mouseReleaseEvent(event);
}

void NativeSpin::hideEvent(QHideEvent* event) {
  m_repeat->stop();
  QWidget::hideEvent(event);
}

void NativeSpin::RepeatHeldArrow() {
  // A release that never reached the spin, because another window took the pointer, ends the
  // repeat as well.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return m_repeat->stop();
  // The time held counts the ticks, so a busy window never jumps ahead by a large step.
  m_heldMs += m_repeat->interval();
  m_repeat->setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
  Step(m_heldDirection * HeldArrowIncrement(m_heldMs));
}
