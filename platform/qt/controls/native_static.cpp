#include "platform/qt/controls/native_static.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

NativeStatic::NativeStatic(QWidget* parent, const ControlTemplate& t, int tabStop)
    : QWidget(parent), m_text(QString::fromStdString(t.text)), m_tabStop(tabStop) {
  SetControlId(t.id);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::string NativeStatic::Text() const { return m_text.toStdString(); }
void NativeStatic::SetText(const std::string& text) {
  const QString old = m_text;
  m_text = QString::fromStdString(text);
  FitText();
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent event(this, 0, old, m_text);
    QAccessible::updateAccessibility(&event);
  }
}

// The text is measured once the control has its font (the dialog's is set after its controls
// are made; measuring Japanese text in the default font would load other fonts for nothing).
void NativeStatic::SetBoxWidth(int width) { m_boxWidth = width; }

void NativeStatic::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitText();
}

void NativeStatic::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitText();
}

void NativeStatic::FitText() {
  if (m_boxWidth <= 0) return;
  const QFontMetrics metrics = fontMetrics();
  int text = metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, m_text, m_tabStop).width();
  // A last glyph may reach past its advance.
  if (!m_text.isEmpty()) text += std::max(0, -metrics.rightBearing(m_text.back()));
  int wanted = std::max(m_boxWidth, text);
  if (parentWidget())
    wanted = std::min(wanted, std::max(m_boxWidth, parentWidget()->width() - x()));
  if (wanted != width()) resize(wanted, height());
}

void NativeStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTabStopDistance(m_tabStop);
  option.setWrapMode(QTextOption::NoWrap);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(rect()), m_text, option);
}
