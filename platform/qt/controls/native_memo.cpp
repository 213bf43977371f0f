#include "platform/qt/controls/native_memo.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/qt/controls/control_notifications.h"
#include "platform/qt/controls/kill_focus_notifier.h"
#include "platform/qt/controls/memo_accessible.h"
#include "platform/qt/controls/memo_blocks.h"
#include "platform/qt/controls/memo_page_keys.h"
#include "platform/qt/controls/memo_plain_hit.h"
#include "platform/qt/controls/memo_word_keys.h"
#include "platform/qt/text_filter.h"

NativeMemo::NativeMemo(QWidget* parent, const ControlTemplate& t) : QPlainTextEdit(parent) {
  SetControlId(t.id);
  setTabChangesFocus(true);
  setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  setVerticalScrollBarPolicy((t.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  installEventFilter(new KillFocusNotifier(this));
  MemoAccessible::Install(staticMetaObject.className());
  ConnectDocument();
  // The page keys keep the caret's place in the view only while they follow each other.
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_pageKeyY.reset(); });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    MarkCommitted(this, false);
    NotifyParent(this, EN_CHANGE);
  });
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          &NativeMemo::ScrollBarAction);
  // The toolkit repaints a change where its own view shows it, which is not where it shows.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect) {
    if (rect != viewport()->rect() && ShownLower() != 0) viewport()->update();
  });
}

void NativeMemo::ConnectDocument() {
  // Called before the box lays the changed text out, so only tidy blocks are ever laid out.
  connect(document(), &QTextDocument::contentsChange, this, &NativeMemo::TakeChange);
  connect(document(), &QTextDocument::contentsChange, this, [this](int position) {
    m_plainView.TextChanged(position);
    m_rangeStale = true;
  });
  m_plainView.Reset();
}

// Only the text that just came in is looked at, so a long memo costs nothing per key. An undo
// or redo brings back text that was tidy and storable, and is not looked at.
void NativeMemo::TakeChange(int position, int removed, int added) {
  if (m_undoSteps.Replaying() || document()->isRedoAvailable()) return;
  // Text being composed is drawn in the layout and is no edit, though the toolkit tells it
  // as a change of the text around it.
  if (removed == added && m_undoSteps.NoCommandSince(*document())) return;
  const int previous = m_undoSteps.EditMade(*document());
  // What came in ends at the caret. The change told takes in more of the block around it where
  // the input method's text comes in, but removes no less than it told; what the input method
  // put in is what it committed, though it took a selection away first.
  const int caret = textCursor().position();
  const int grownBy = m_committed.value_or(added - removed);
  const bool grown = (m_committed || added > removed) && caret - grownBy >= position;
  const int from = grown ? caret - grownBy : position;
  m_undoSteps.Changing(*document(), caret, grown ? grownBy : 0);
  const int before = document()->availableUndoSteps();
  // An edit the toolkit did not merge into the last step may still belong to it.
  if (before > previous) m_undoSteps.Continue(previous, m_lastEdit, m_edit);
  m_changed = true;
  m_inserted = m_inserted || (grown ? grownBy > 0 : added > 0);
  int end = position + added;
  // The text the user put in ends at the caret, where the change told may go on to the end of
  // the block.
  QTextCursor insertedFrom(document()), insertedTo(document());
  insertedFrom.setPosition(std::min(m_pasted ? m_pasted->first : from, caret));
  insertedTo.setPosition(caret);
  if (added > 0) {
    memo_blocks::FollowUpEdit edit(document());
    // The change told may take in the whole block, and the text beside the paste keeps its
    // marks: only the text just put in is marked afresh.
    const auto [markFrom, markEnd] =
        m_pasted ? std::pair(m_pasted->first, m_pasted->first + m_pasted->second)
                 : std::pair(from, grown ? caret : end);
    memo_blocks::MarkPastedSeparators(
        edit, markFrom, std::min(markEnd, document()->characterCount() - 1), m_pastedSeparators);
    m_pastedSeparators.clear();
    m_pasted.reset();
    end = KeepStorable(edit, position, end);
  }
  // A selection taken away up to a cut leaves the characters on its two sides facing across
  // the cut: side by side in a plain box's store only if the selection came in between them.
  if (added == 0 && removed > 0 && m_edit.kind != UserEdit::kDelete &&
      m_edit.kind != UserEdit::kBackspace && !m_undoSteps.InsertionGoneAt(position))
    FacingAcrossCut(position);
  QTextCursor insertedEnd(document());
  insertedEnd.setPosition(grown ? caret : std::min(end, document()->characterCount() - 1));
  const bool cut = memo_blocks::Tidy(document(), position, end);
  m_undoSteps.TidiedUp(*document(), before);
  m_undoSteps.Changed(*document(), insertedEnd.position(), cut && added > 0);
  if (added > 0) {
    KeepApartFromCuts(from, insertedEnd.position());
    // The toolkit tells where text put in meets older text only of the step made last:
    // Deletes over a cut make more steps.
    m_undoSteps.Inserted(*document(), insertedFrom.position(), insertedTo.position());
  }
  // An edit the box makes of itself, as the word keys do, joins no other.
  if (!m_inUserEdit) EndEdit(UserEdit());
}

void NativeMemo::FacingAcrossCut(int position) {
  const QTextBlock block = document()->findBlock(position);
  const int blockEnd = block.position() + block.length() - 1;
  if (block.length() < 2) return;  // the tidy-up takes the empty block's break away
  if (position == blockEnd && memo_blocks::ContinuesLine(block.next()) && position > 0)
    m_undoSteps.Apart(*document(), position - 1, position + 1);
  if (position == block.position() && memo_blocks::ContinuesLine(block) && position >= 2)
    m_undoSteps.Apart(*document(), position - 2, position);
}

// The text a cut stands beside once came in on its own, and a plain box's store holds it apart
// from the text on the cut's far side.
void NativeMemo::KeepApartFromCuts(int from, int to) {
  const QTextBlock first = document()->findBlock(from);
  // Unless it follows the last insertion there, with only deletions between.
  if (from == first.position() && memo_blocks::ContinuesLine(first) && from >= 2)
    m_undoSteps.Beside(*document(), from - 2, from, m_undoSteps.EndsLastInsertion(from - 2));
  const QTextBlock last = document()->findBlock(to);
  if (to > from && to == last.position() + last.length() - 1 &&
      memo_blocks::ContinuesLine(last.next()))
    m_undoSteps.Apart(*document(), to - 1, to + 1);
}

void NativeMemo::EndEdit(const UserEdit& edit) {
  m_lastEdit = edit;
  m_undoSteps.EditEnded(*document(), edit, m_inserted);
  m_inserted = false;
}

int NativeMemo::ShownCaret() const {
  return memo_blocks::ShownPosition(*document(), textCursor().position());
}

void NativeMemo::AsUserEdit(UserEdit edit, const std::function<void()>& handle) {
  edit.from = ShownCaret();
  // An edit inside another, as the paste a key makes, is the one the history sees.
  m_edit = edit;
  if (m_inUserEdit) return handle();
  m_inUserEdit = true;
  m_changed = false;
  const int commands = document()->availableUndoSteps();
  handle();
  m_inUserEdit = false;
  if (m_changed) {
    m_edit.to = ShownCaret();
    if (m_undoSteps.JoinedLastStep(*document(), commands))
      m_edit = JoinedDeletions(m_lastEdit, m_edit);
    EndEdit(m_edit);
    // A plain box's redo leaves the caret where the edit did; the toolkit's where the last
    // command redone ends, which the box's own commands in the edit put elsewhere.
    m_undoSteps.CaretAfterRedo(*document(), textCursor().position());
  }
  m_edit = UserEdit();
}

void NativeMemo::UndoStep(bool undo) {
  const int before = document()->availableUndoSteps();
  const std::optional<QTextCursor> caret = m_undoSteps.Step(
      *document(),
      [this, undo] {
        // The toolkit's redo puts the caret where the last command ends, past the memo's end
        // even, where the box added commands of its own.
        if (undo) {
          QPlainTextEdit::undo();
        } else if (m_undoSteps.PlacesCaretAfterRedo(*document())) {
          document()->redo();
        } else {
          QPlainTextEdit::redo();
        }
      },
      [this] { return textCursor(); });
  if (caret) setTextCursor(*caret);
  const bool stepped = document()->availableUndoSteps() != before;
  // An undo or redo with nothing to take leaves the history as it was: what comes next may
  // still join the last edit.
  if (stepped) m_lastEdit = m_undoSteps.LastEdit(*document());
  const bool redid = !undo && stepped;
  if (const std::optional<int> redone =
          redid ? m_undoSteps.RedoneCaret(*document()) : std::nullopt) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(*redone);
    setTextCursor(cursor);
  }
  // An undo with nothing left to undo leaves the caret where it is.
  const std::optional<bool> afterFirstLine =
      undo && stepped ? m_undoSteps.UndidPasteAtStart(*document()) : std::nullopt;
  if (afterFirstLine) {
    // A plain box's first line is its first block, after which its undo leaves the caret.
    const int end = *afterFirstLine ? memo_blocks::LineEnd(*document(), 0) + 1 : 0;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(end, document()->characterCount() - 1));
    setTextCursor(cursor);
  }
  FollowPlainView(true);
}

// The menu's Undo and Redo are the keys' own.
void NativeMemo::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // The toolkit has scrolled its own view to the caret to open the menu there; a plain
    // box's view scrolls by its own rule, and the menu opens where that shows the caret.
    FollowPlainView(true);
    at = viewport()->mapToGlobal(cursorRect().center() - QPoint(0, qRound(ShownLower())));
  }
  QMenu* menu = createStandardContextMenu(event->pos());
  for (QAction* action : menu->actions()) {
    const bool undo = action->objectName() == QLatin1String("edit-undo");
    if (!undo && action->objectName() != QLatin1String("edit-redo")) {
      // The toolkit's Cut and Delete leave its view where its scroll bar's range puts it, and
      // so does a plain box's: the view follows at once, before a scroll that may come next.
      connect(action, &QAction::triggered, this, [this] { FollowPlainView(false); });
      continue;
    }
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, undo] { UndoStep(undo); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(at);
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
  const QString pasted = source->text();
  QString held = memo_blocks::WithBreaksInBlock(pasted);
  const auto isBreak = [](QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
  };
  // A last line break ends a block, as in a plain box, so that a letter typed after the paste
  // is a step of its own.
  UserEdit paste{UserEdit::kInsert};
  paste.lineBreak = !pasted.isEmpty() && isBreak(pasted.back());
  if (paste.lineBreak) held.back() = u'\n';
  QMimeData text;
  text.setText(held);
  const int commands = document()->availableUndoSteps();
  // The toolkit's undo of a paste at the start of the document leaves the caret after the
  // first block unless the text begins with one of its own breaks; the box holds a pasted line
  // break inside its block.
  const bool atStart =
      !textCursor().hasSelection() && textCursor().position() == 0 && !pasted.isEmpty();
  m_pastedSeparators = memo_blocks::SeparatorsIn(pasted);
  m_pasted.emplace(textCursor().selectionStart(), int(held.size()));
  AsUserEdit(paste, [&] { QPlainTextEdit::insertFromMimeData(&text); });
  m_pastedSeparators.clear();
  m_pasted.reset();
  if (atStart && document()->availableUndoSteps() > commands)
    m_undoSteps.PastedAtStart(commands, !isBreak(pasted.front()));
  FollowPlainView(true);
}

QMimeData* NativeMemo::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  auto* data = new QMimeData;
  data->setText(
      memo_blocks::ShownText(*document(), selection.selectionStart(), selection.selectionEnd()));
  return data;
}

void NativeMemo::keyPressEvent(QKeyEvent* event) {
  TakeKey(event);
  using Key = QKeySequence::StandardKey;
  const bool selects =
      event->matches(Key::SelectPreviousLine) || event->matches(Key::SelectNextLine);
  const bool upOrDown =
      selects || event->matches(Key::MoveToPreviousLine) || event->matches(Key::MoveToNextLine);
  // Up and Down go to the x the caret keeps, which a plain box may find in a line's blanks.
  if (QTextCursor cursor = textCursor();
      upOrDown &&
      memo_plain_hit::Place(cursor, cursor.verticalMovementX(),
                            selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor))
    setTextCursor(cursor);
  // A plain box leaves its view as it is after a select all, a copy or a key it does not take.
  FollowPlainView(event->isAccepted() && !event->matches(QKeySequence::SelectAll) &&
                  !event->matches(QKeySequence::Copy));
}

void NativeMemo::TakeKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    UndoStep(event->matches(QKeySequence::Undo));
    event->accept();
    return;
  }
  if (memo_page_keys::Take(*this, m_plainView, *event, m_pageKeyY)) {
    event->accept();
    return;
  }
  if (memo_word_keys::Take(*this, *event)) {
    event->accept();
    return;
  }
  const bool stepped = StepOverBreakBetweenBlocks(event);
  UserEdit edit = EditByKey(*event);
  edit.overBreak = stepped;
  if (edit.kind == UserEdit::kDelete || edit.kind == UserEdit::kBackspace) {
    const int deleted = textCursor().position() - (edit.kind == UserEdit::kBackspace ? 1 : 0);
    const QTextBlock block = document()->findBlock(deleted);
    // The characters beside it as shown, over a break between blocks.
    const bool cutBefore = deleted == block.position() && memo_blocks::ContinuesLine(block);
    const bool cutAfter = deleted + 1 == block.position() + block.length() - 1 &&
                          memo_blocks::ContinuesLine(block.next());
    edit.besideLeft = StoredSideBySide(deleted - (cutBefore ? 2 : 1), deleted);
    edit.besideRight = StoredSideBySide(deleted, deleted + (cutAfter ? 2 : 1));
    const bool lineBreak = memo_blocks::HoldsLineBreak(*document(), deleted);
    const bool blockLeft = block.length() > 2;  // the block keeps a character
    AsUserEdit(edit, [&] {
      // A line break the box holds inside a block is a character to the toolkit, whose undo
      // would merge its deletion with the next; a plain box's line break stands alone.
      QTextCursor step = textCursor();  // an undo puts the caret back where it stood
      if (lineBreak) step.beginEditBlock();
      QPlainTextEdit::keyPressEvent(event);
      if (lineBreak) step.endEditBlock();
    });
    // The character deleted beside a cut leaves its neighbour facing the character across the
    // cut. Where the deleted one stood side by side with that one in a plain box's store, its
    // neighbour cannot: their deletions are two undo steps.
    if (cutAfter && blockLeft && edit.besideRight.value_or(true))
      m_undoSteps.Apart(*document(), deleted - 1, deleted + 1);
    if (cutBefore && blockLeft && edit.besideLeft.value_or(true))
      m_undoSteps.Apart(*document(), deleted - 2, deleted);
    return;
  }
  AsUserEdit(edit, [&] { QPlainTextEdit::keyPressEvent(event); });
}

std::optional<bool> NativeMemo::StoredSideBySide(int left, int right) const {
  if (left < 0) return std::nullopt;
  if (const std::optional<bool> kept = m_undoSteps.SideBySide(*document(), left, right))
    return kept;
  if (right != left + 1) return std::nullopt;
  return memo_blocks::PastedSideBySide(*document(), left);
}

// What a key does to the text as a plain box's history sees it.
UserEdit NativeMemo::EditByKey(const QKeyEvent& event) const {
  const QTextCursor cursor = textCursor();
  const auto isBreak = [this](int position) {
    return document()->characterAt(position) == QChar::ParagraphSeparator ||
           memo_blocks::HoldsLineBreak(*document(), position);
  };
  UserEdit edit;
  const QString text = event.text();
  if (!text.isEmpty() && (text.front().isPrint() || text.front() == u'\t')) {
    edit.kind = cursor.hasSelection() ? UserEdit::kInsert : UserEdit::kTyped;
  } else if (cursor.hasSelection()) {
  } else if (event.matches(QKeySequence::Delete)) {
    edit.kind = UserEdit::kDelete;
    edit.lineBreak = isBreak(cursor.position());
  } else if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier)) {
    edit.kind = UserEdit::kBackspace;
    edit.lineBreak = cursor.position() > 0 && isBreak(cursor.position() - 1);
  }
  return edit;
}

void NativeMemo::inputMethodEvent(QInputMethodEvent* event) {
  m_committed = int(event->commitString().size());
  AsUserEdit({UserEdit::kInsert}, [&] { QPlainTextEdit::inputMethodEvent(event); });
  m_committed.reset();
  // The toolkit puts the caret after the composed text unless the input method says where.
  int composedCaret = int(event->preeditString().size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) composedCaret = attribute.start;
  }
  m_plainView.SetComposedCaret(composedCaret);
  FollowPlainView(!event->preeditString().isEmpty() || !event->commitString().isEmpty() ||
                  !event->attributes().isEmpty());
}

// A break between the blocks of one line is no character: a key that moves or deletes across
// one starts on its far side, so that it takes the character the user sees beyond it.
bool NativeMemo::StepOverBreakBetweenBlocks(const QKeyEvent* event) {
  QTextCursor cursor = textCursor();
  const bool breakAhead = cursor.atBlockEnd() && memo_blocks::ContinuesLine(cursor.block().next());
  const bool breakBehind = cursor.atBlockStart() && memo_blocks::ContinuesLine(cursor.block());
  if (!breakAhead && !breakBehind) return false;
  using Key = QKeySequence::StandardKey;
  const auto any = [event](std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [event](Key key) { return event->matches(key); });
  };
  const bool backspace =
      event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
  const bool selects = any(
      {Key::SelectNextChar, Key::SelectNextWord, Key::SelectPreviousChar, Key::SelectPreviousWord});
  if (cursor.hasSelection() && !selects) return false;
  int step = 0;
  if (breakAhead && any({Key::MoveToNextChar, Key::MoveToNextWord, Key::SelectNextChar,
                         Key::SelectNextWord, Key::Delete, Key::DeleteEndOfWord})) {
    step = 1;
  } else if (breakBehind && (backspace || any({Key::MoveToPreviousChar, Key::MoveToPreviousWord,
                                               Key::SelectPreviousChar, Key::SelectPreviousWord,
                                               Key::DeleteStartOfWord}))) {
    step = -1;
  }
  if (step == 0) return false;
  cursor.setPosition(cursor.position() + step,
                     selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
  return true;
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
  held->setDefaultFont(document()->defaultFont());
  held->setDefaultTextOption(document()->defaultTextOption());
  held->setDocumentMargin(document()->documentMargin());
  memo_blocks::Fill(*held, QString::fromStdString(text));
  // Given its layout only once filled: a layout would lay out each block the filling touches,
  // which the box lays out again for its own width.
  held->setDocumentLayout(new QPlainTextDocumentLayout(held.get()));
  TakePendingSize();
  const QPointer<QTextDocument> replaced = document();
  disconnect(replaced, nullptr, this, nullptr);
  setDocument(held.release());
  m_undoSteps.Clear();
  m_lastEdit = UserEdit();
  ConnectDocument();
  if (replaced && replaced != document()) delete replaced;
  // The scroll bar spans the memo's lines from the start, as a plain box's does.
  memo_blocks::CountLinesNotLaidOut(*document(), 0, document()->characterCount());
  m_rangeStale = true;
  FollowPlainView(false);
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
