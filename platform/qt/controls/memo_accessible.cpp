#include "platform/qt/controls/memo_accessible.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

#include "platform/qt/controls/memo_blocks.h"

MemoAccessible::MemoAccessible(QPlainTextEdit* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText) {}

namespace {
const char* g_className = nullptr;
}  // namespace

void MemoAccessible::Install(const char* className) {
  if (g_className) return;
  g_className = className;
  QAccessible::installFactory([](const QString& name, QObject* object) -> QAccessibleInterface* {
    auto* memo = qobject_cast<QPlainTextEdit*>(object);
    if (!memo || name != QLatin1String(g_className)) return nullptr;
    return new MemoAccessible(memo);
  });
}

QPlainTextEdit* MemoAccessible::Memo() const { return static_cast<QPlainTextEdit*>(widget()); }

int MemoAccessible::Shown(int position) const {
  return memo_blocks::ShownPosition(*Memo()->document(), position);
}

int MemoAccessible::Held(int shown) const {
  return memo_blocks::HeldPosition(*Memo()->document(), shown);
}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString MemoAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return text(0, characterCount());
  return QAccessibleWidget::text(t);
}

QAccessible::State MemoAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !Memo()->isReadOnly();
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const QTextCursor cursor = Memo()->textCursor();
  if (selectionIndex != 0 || !cursor.hasSelection()) return;
  *startOffset = Shown(cursor.selectionStart());
  *endOffset = Shown(cursor.selectionEnd());
}

int MemoAccessible::selectionCount() const { return Memo()->textCursor().hasSelection() ? 1 : 0; }

void MemoAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex != 0) return;
  QTextCursor cursor = Memo()->textCursor();
  cursor.clearSelection();
  Memo()->setTextCursor(cursor);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  QTextCursor cursor = Memo()->textCursor();
  cursor.setPosition(Held(startOffset));
  cursor.setPosition(Held(endOffset), QTextCursor::KeepAnchor);
  Memo()->setTextCursor(cursor);
}

int MemoAccessible::cursorPosition() const { return Shown(Memo()->textCursor().position()); }

void MemoAccessible::setCursorPosition(int position) {
  QTextCursor cursor = Memo()->textCursor();
  cursor.setPosition(Held(position));
  Memo()->setTextCursor(cursor);
}

QString MemoAccessible::text(int startOffset, int endOffset) const {
  return memo_blocks::ReadText(*Memo()->document(), Held(startOffset), Held(endOffset));
}

int MemoAccessible::characterCount() const {
  return Shown(Memo()->document()->characterCount() - 1);
}

QRect MemoAccessible::characterRect(int offset) const {
  QTextCursor cursor = Memo()->textCursor();
  cursor.setPosition(Held(offset));
  const QRect rect = Memo()->cursorRect(cursor);
  return QRect(Memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const {
  return Shown(Memo()->cursorForPosition(Memo()->viewport()->mapFromGlobal(point)).position());
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex) {
  QTextCursor cursor = Memo()->textCursor();
  cursor.setPosition(Held(endIndex));
  cursor.setPosition(Held(startIndex), QTextCursor::KeepAnchor);
  Memo()->setTextCursor(cursor);
  Memo()->ensureCursorVisible();
}

QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return QString();
}
