#include "platform/controls/native_memo.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextOption>
#include <algorithm>

#include "platform/controls/control_notifications.h"
#include "platform/controls/kill_focus_notifier.h"
#include "platform/text_filter.h"

NativeMemo::NativeMemo(QWidget* parent, const ControlTemplate& t) : QPlainTextEdit(parent) {
  SetControlId(t.id);
  setTabChangesFocus(true);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  setVerticalScrollBarPolicy((t.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  installEventFilter(new KillFocusNotifier(this));
  // Only the text that just came in is checked, so a long memo costs nothing per key.
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::KeepStorable);
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::WrapLongWordsAnywhere);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    MarkCommitted(this, false);
    NotifyParent(this, EN_CHANGE);
  });
}

void NativeMemo::KeepStorable(int position, int, int added) {
  if (m_unchecked || added <= 0) return;
  const int end = std::min(position + added, document()->characterCount() - 1);
  if (end <= position) return;
  QTextCursor range(document());
  range.setPosition(position);
  range.setPosition(end, QTextCursor::KeepAnchor);
  QString text = range.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  const QString kept = KeepStorableText(text);
  if (kept == text) return;
  m_unchecked = true;
  range.insertText(kept);
  m_unchecked = false;
}

namespace {
// Wrapping at word boundaries measures the rest of a word again for every line it breaks, so
// a word costs its length squared: 10,000 characters take milliseconds, a million a minute.
constexpr qsizetype kLongestWordWrappedWhole = 10000;

bool HasWordTooLongToWrapWhole(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWordWrappedWhole) return true;
  }
  return false;
}
}  // namespace

// Checked before the box lays the changed lines out, so that the costly layout never runs.
void NativeMemo::WrapLongWordsAnywhere(int position, int, int added) {
  if (m_unchecked || wordWrapMode() == QTextOption::WrapAnywhere) return;  // SetText chose already
  const QTextBlock last = document()->findBlock(position + added);
  for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
    if (block.length() > kLongestWordWrappedWhole && HasWordTooLongToWrapWhole(block.text())) {
      setWordWrapMode(QTextOption::WrapAnywhere);
      return;
    }
    if (block == last) return;
  }
}

void NativeMemo::insertFromMimeData(const QMimeData* source) {
  if (HoldsPastableText(source)) QPlainTextEdit::insertFromMimeData(source);
}

LRESULT NativeMemo::NativeProc(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case EM_GETMODIFY:
      return document()->isModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      document()->setModified(wParam != 0);
      return 0;
    default:
      return 0;
  }
}

std::string NativeMemo::Text() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

void NativeMemo::SetText(const std::string& text) {
  QString value = QString::fromStdString(text);
  value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The program's text comes from the file's code page, which holds nothing else.
  m_unchecked = true;
  // The old text goes first: laid out again for a new wrap mode, one long word would take minutes.
  document()->clear();
  // Words wrap whole again unless the new text holds one too long for it.
  setWordWrapMode(HasWordTooLongToWrapWhole(value) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
  TakePendingSize();
  setPlainText(value);
  m_unchecked = false;
  // Text set by the program is not a change by the user, as with any edit box.
  document()->setModified(false);
}

// A box not shown yet learns its size only when shown, and would then lay its text out a
// second time for the new width: a long line costs that twice before the first frame.
void NativeMemo::TakePendingSize() {
  for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
}
