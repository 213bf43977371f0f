#include "platform/qt/controls/native_group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/controls/frame_lines.h"

NativeGroupBox::NativeGroupBox(QWidget* parent, const ControlTemplate& t)
    : QWidget(parent), m_caption(QString::fromStdString(t.text)) {
  SetControlId(t.id);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::string NativeGroupBox::Text() const { return m_caption.toStdString(); }
void NativeGroupBox::SetText(const std::string& text) {
  m_caption = QString::fromStdString(text);
  update();
}

QRect NativeGroupBox::FrameRect() const {
  const int top = fontMetrics().height() / 2;
  return QRect(0, top, width(), height() - top);
}

void NativeGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // The caption starts one average character in from the frame's left line, and the line
  // leaves a gap of half a character on either side of it.
  const int indent = metrics.averageCharWidth();
  const int gap = metrics.averageCharWidth() / 2;
  const QRect caption(indent, 0, metrics.horizontalAdvance(m_caption), metrics.height());
  painter.save();
  if (!m_caption.isEmpty()) {
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption.adjusted(-gap, 0, gap, 0))));
  }
  // Etched: a dark rectangle, and a light one a pixel to the right and below it.
  const QRect frame = FrameRect();
  DrawFrameLines(painter, frame.adjusted(1, 1, 0, 0), QColor(kHighlight));
  DrawFrameLines(painter, frame.adjusted(0, 0, -1, -1), QColor(kShadow));
  painter.restore();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
