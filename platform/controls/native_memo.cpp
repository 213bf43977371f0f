#include "platform/controls/native_memo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/controls/control_notifications.h"
#include "platform/controls/kill_focus_notifier.h"
#include "platform/controls/memo_blocks.h"
#include "platform/text_filter.h"

NativeMemo::NativeMemo(QWidget* parent, const ControlTemplate& t) : QPlainTextEdit(parent) {
  SetControlId(t.id);
  setTabChangesFocus(true);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  setVerticalScrollBarPolicy((t.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  installEventFilter(new KillFocusNotifier(this));
  ConnectDocument();
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    MarkCommitted(this, false);
    NotifyParent(this, EN_CHANGE);
  });
}

void NativeMemo::ConnectDocument() {
  // Called before the box lays the changed text out, so only tidy blocks are ever laid out.
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::TakeChange);
}

// Only the text that just came in is looked at, so a long memo costs nothing per key.
void NativeMemo::TakeChange(int position, int, int added) {
  int end = position + added;
  if (added > 0) {
    memo_blocks::FollowUpEdit edit(document());
    end = KeepStorable(edit, position, end);
  }
  memo_blocks::Tidy(document(), position, end);
}

int NativeMemo::KeepStorable(memo_blocks::FollowUpEdit& edit, int position, int end) {
  end = std::min(end, document()->characterCount() - 1);
  if (end <= position) return end;
  QTextCursor range(document());
  range.setPosition(position);
  range.setPosition(end, QTextCursor::KeepAnchor);
  QString text = range.selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  const QString kept = KeepStorableText(text);
  if (kept == text) return end;
  QTextCursor& at = edit.At(position);
  at.setPosition(end, QTextCursor::KeepAnchor);
  at.insertText(memo_blocks::WithBreaksInBlock(kept));
  return at.position();
}

void NativeMemo::insertFromMimeData(const QMimeData* source) {
  if (!HoldsPastableText(source)) return;
  // Pasted lines stay in the block they come into, which is cut up after, if need be: a block
  // for each of a million pasted lines would take seconds to build.
  QMimeData text;
  text.setText(memo_blocks::WithBreaksInBlock(source->text()));
  QPlainTextEdit::insertFromMimeData(&text);
}

QMimeData* NativeMemo::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  auto* data = new QMimeData;
  data->setText(
      memo_blocks::ShownText(*document(), selection.selectionStart(), selection.selectionEnd()));
  return data;
}

void NativeMemo::keyPressEvent(QKeyEvent* event) {
  StepOverBreakBetweenBlocks(event);
  AsOneStepWithItsCut(event->text().size(), [&] { QPlainTextEdit::keyPressEvent(event); });
}

// Typed characters are one undo step until a block grows too long: the key that makes it so
// and the cut it brings are one step of their own, so that no undo takes back a cut alone and
// seems to do nothing. (Text from an input method and pastes are single steps anyway.)
void NativeMemo::AsOneStepWithItsCut(qsizetype incoming, const std::function<void()>& edit) {
  if (textCursor().block().length() - 1 + incoming <= memo_blocks::kLongestBlock) return edit();
  QTextCursor step(document());
  step.beginEditBlock();
  edit();
  step.endEditBlock();
}

// A break between the blocks of one line is no character: a key that moves or deletes across
// one starts on its far side, so that it takes the character the user sees beyond it.
void NativeMemo::StepOverBreakBetweenBlocks(const QKeyEvent* event) {
  QTextCursor cursor = textCursor();
  const bool breakAhead = cursor.atBlockEnd() && memo_blocks::ContinuesLine(cursor.block().next());
  const bool breakBehind = cursor.atBlockStart() && memo_blocks::ContinuesLine(cursor.block());
  if (!breakAhead && !breakBehind) return;
  using Key = QKeySequence::StandardKey;
  const auto any = [event](std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [event](Key key) { return event->matches(key); });
  };
  const bool backspace =
      event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
  const bool selects = any(
      {Key::SelectNextChar, Key::SelectNextWord, Key::SelectPreviousChar, Key::SelectPreviousWord});
  if (cursor.hasSelection() && !selects) return;
  int step = 0;
  if (breakAhead && any({Key::MoveToNextChar, Key::MoveToNextWord, Key::SelectNextChar,
                         Key::SelectNextWord, Key::Delete, Key::DeleteEndOfWord})) {
    step = 1;
  } else if (breakBehind && (backspace || any({Key::MoveToPreviousChar, Key::MoveToPreviousWord,
                                               Key::SelectPreviousChar, Key::SelectPreviousWord,
                                               Key::DeleteStartOfWord}))) {
    step = -1;
  }
  if (step == 0) return;
  cursor.setPosition(cursor.position() + step,
                     selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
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

QString NativeMemo::ShownText() const {
  return memo_blocks::ShownText(*document(), 0, document()->characterCount() - 1);
}

std::string NativeMemo::Text() const {
  QString text = ShownText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

void NativeMemo::SetText(const std::string& text) {
  // The text is held in a document of its own first and takes the box's place only once it is
  // whole, so memory that runs out on the way leaves the box as it was. The program's text
  // comes from the file's code page, which holds nothing else, so it is not checked.
  auto held = std::make_unique<QTextDocument>(this);
  held->setDocumentLayout(new QPlainTextDocumentLayout(held.get()));
  held->setDefaultFont(document()->defaultFont());
  held->setDefaultTextOption(document()->defaultTextOption());
  held->setDocumentMargin(document()->documentMargin());
  memo_blocks::Fill(*held, QString::fromStdString(text));
  TakePendingSize();
  const QPointer<QTextDocument> replaced = document();
  disconnect(replaced, nullptr, this, nullptr);
  setDocument(held.release());
  ConnectDocument();
  if (replaced && replaced != document()) delete replaced;
}

// A box not shown yet learns its size only when shown, and would then lay its text out a
// second time for the new width.
void NativeMemo::TakePendingSize() {
  for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
}
