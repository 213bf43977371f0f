#include "platform/qt/controls/native_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/kill_focus_notifier.h"
#include "platform/qt/text_filter.h"

NativeEdit::NativeEdit(QWidget* parent, const ControlTemplate& t)
    : QLineEdit(parent), m_plainBorder((t.style & WS_BORDER) != 0) {
  SetControlId(t.id);
  setAlignment((t.style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // A thin sunken edge of its own (see paintEvent) rather than the style's wider frame, on
  // a white ground: at 20 dialog units a box still shows "100.0" whole.
  setFrame(false);
  QPalette ground = palette();
  ground.setColor(QPalette::Base, Qt::white);
  setPalette(ground);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  // The text may use the box up to its edge, as the platform's own boxes do: one pixel
  // inside the edge, less the margin the line edit keeps itself.
  const int border = m_plainBorder ? 1 : 0;
  setTextMargins(border - 1, border + 1, border, border + 1);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  installEventFilter(new KillFocusNotifier(this));
  // Characters the file's code page cannot hold are replaced as they enter the box.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = KeepStorableText(text);
    if (kept != text) {
      const int cursor = cursorPosition();
      setText(kept);
      setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
    }
  });
  // Any new text, typed or written by the spin, is uncommitted again until the box is left.
  connect(this, &QLineEdit::textChanged, this, [this] {
    MarkCommitted(this, false);
    NotifyParent(this, EN_CHANGE);
  });
}

std::string NativeEdit::Text() const { return text().toStdString(); }
void NativeEdit::SetText(const std::string& text) {
  const QString value = QString::fromStdString(text);
  // Replacing the text always raises EN_CHANGE, even when it is the same text.
  if (value == this->text()) NotifyParent(this, EN_CHANGE);
  setText(value);
}

void NativeEdit::keyPressEvent(QKeyEvent* event) {
  // With no text to paste the box stays as it is: its selection is not pasted over.
  if (event->matches(QKeySequence::Paste) && !HoldsPastableText(QGuiApplication::clipboard()->mimeData())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NativeEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // The edge last, so that a glyph running up to it never breaks it.
  QPainter painter(this);
  QRect edge = rect().adjusted(0, 0, -1, -1);
  if (m_plainBorder) {
    // A plain border stands around the sunken edge, in the colour of window frames.
    painter.setPen(QColor(Qt::black));
    painter.drawRect(edge);
    edge.adjust(1, 1, -1, -1);
  }
  painter.setPen(QColor(0x82, 0x87, 0x90));
  painter.drawRect(edge);
}
