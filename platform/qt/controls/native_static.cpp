#include "platform/qt/controls/native_static.h"

#include <QAccessible>
#include <QPainter>
#include <QTextOption>

NativeStatic::NativeStatic(QWidget* parent, const ControlTemplate& t, int tabStop)
    : QWidget(parent), m_text(QString::fromStdString(t.text)), m_tabStop(tabStop) {
  SetControlId(t.id);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::string NativeStatic::Text() const { return m_text.toStdString(); }
void NativeStatic::SetText(const std::string& text) {
  const QString old = m_text;
  m_text = QString::fromStdString(text);
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent event(this, 0, old, m_text);
    QAccessible::updateAccessibility(&event);
  }
}

void NativeStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setTabStopDistance(m_tabStop);
  option.setWrapMode(QTextOption::NoWrap);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(rect()), m_text, option);
}
