#include "platform/qt/controls/native_edit.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/frame_lines.h"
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
  UseFontMargins();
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
    FitText();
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

void NativeEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && !m_fitting) {
    UseFontMargins();
    FitText();
  }
}

void NativeEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  FitText();
}

// The margins a box takes from its font when the font is set: a narrow width from the font's
// metrics, a quarter of its average character width and at least a pixel.
void NativeEdit::UseFontMargins() {
  m_margin = std::max(1, fontMetrics().averageCharWidth() / 4);
  // The line edit keeps a margin of its own on either side, inside these.
  constexpr int kLineEditMargin = 2;
  const int side = Edge() + m_margin - kLineEditMargin;
  setTextMargins(side, Edge(), side, Edge());
}

// The box's text in its font where it fits between the margins; where it does not, the same
// face condensed just enough, down to 70 % of its width ("-100.0" needs about four fifths in
// a box of 20 units, three quarters inside a plain border). A text wider still scrolls, as
// the box's text always could.
void NativeEdit::FitText() {
  if (m_fitting) return;
  m_fitting = true;
  QFont font = this->font();
  font.setStretch(QFont::AnyStretch);
  // Room for the text and the caret behind it, and a pixel for the glyphs' rounding, which
  // differs a little at a scale of two.
  const qreal room = width() - 2 * (Edge() + m_margin) - 2;
  const qreal natural = QFontMetricsF(font).horizontalAdvance(text());
  int stretch = 100;
  if (natural > room && natural > 0) {
    constexpr int kMostCondensed = 70;
    stretch = static_cast<int>(100 * room / natural);
    for (; stretch >= kMostCondensed; --stretch) {
      font.setStretch(stretch);
      if (QFontMetricsF(font).horizontalAdvance(text()) <= room) break;
    }
    if (stretch < kMostCondensed) stretch = 100;
  }
  const int shown = this->font().stretch();
  if (stretch != (shown == QFont::AnyStretch ? 100 : shown)) {
    font.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
    setFont(font);
  }
  m_fitting = false;
}

void NativeEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // The edge last, so that a glyph running up to it never breaks it.
  QPainter painter(this);
  QRect edge = rect();
  if (m_plainBorder) {
    // A plain border stands around the sunken edge, in the colour of window frames.
    DrawFrameLines(painter, edge, Qt::black);
    edge.adjust(1, 1, -1, -1);
  }
  DrawFrameLines(painter, edge, QColor(0x82, 0x87, 0x90));
}
