#pragma once
// Where a plain text box, in which every line of the memo is a block of its own, stands
// scrolled over the memo box's text. The toolkit keeps a view as its top block, the line in it
// and a rest of a pixel that its scrolls leave over, and counts pages, caret moves and that
// rest by where blocks begin: in the memo box's blocks of many short lines it would scroll
// otherwise. The box follows this view instead of its own; only the lines near it are walked.

#include <QTextCursor>
#include <optional>

#include "platform/qt/controls/memo_screen_line.h"

class QPlainTextEdit;

class MemoPlainView {
 public:
  explicit MemoPlainView(QPlainTextEdit& box) : m_box(box) {}
  // A new memo, shown from its start.
  void Reset();
  ScreenLine Top() const;
  // How far below the top line's top the view's top edge stands.
  double TopEdge() const { return Base(Top()) + m_fracture; }
  // Where the caret's line begins in the view.
  double CaretY(const QTextCursor& cursor) const;
  double ViewHeight() const;
  double Margin() const;

  // The toolkit's scrolls of a plain box.
  void SetTop(ScreenLine line);
  void ScrollTo(int number) { SetTop(ScreenLine::Numbered(*Document(), number)); }
  // After text changed: the plain box keeps its top block's number and the number of the line
  // in it, which may now stand elsewhere, and the scroll bar's range.
  void Settle();
  void EnsureCaretVisible();
  // How many characters of the text an input method composes stand before the caret.
  void SetComposedCaret(int index) { m_composedCaret = index; }
  // Text changed from `position` on.
  void TextChanged(int position);
  // Takes note of the top line as it stands, for the next change.
  void Track();

  // How far `to` begins below `from`, if within a few pages.
  std::optional<double> Distance(const ScreenLine& from, const ScreenLine& to) const;
  // How far the line begins below the start of its memo line, or of the many lines above it
  // that are walked.
  double IntoMemoLine(const ScreenLine& line) const;
  bool InFirstMemoLine(const ScreenLine& line) const;

 private:
  enum class Moved { kNot, kInMemoLine, kBefore };
  QTextDocument* Document() const;
  // The toolkit's offset of a top line from its own top: at the start of the memo the margin
  // above, at a block's start none, inside a block the leading of the line above.
  double Base(const ScreenLine& line) const;
  // Moves the top to `line` from a view whose top edge stands `edge` below `from`'s top.
  void Scroll(const ScreenLine& from, double edge, const ScreenLine& line);
  void SettleInMemoLine(int most);
  void PlaceTop(const ScreenLine& line);

  QPlainTextEdit& m_box;
  QTextCursor m_top;        // at the start of the top line; stays there when text comes in
  int m_topInComposed = 0;  // how far into composed text the top line begins, if it does
  QTextCursor m_start;      // at the start of the top line's memo line
  int m_index = 0;          // the top line's number in its memo line, or kDeep
  double m_fracture = 0;    // the rest of a pixel the last scroll left
  // As the top stood before the text changed.
  Moved m_moved = Moved::kNot;
  int m_topAt = 0, m_topEnd = 0, m_startAt = 0, m_topNumber = 0;
  int m_memoLine = -1;  // the number of the top line's memo line, where counted
  double m_topBase = 0;
  mutable int m_firstBreak = -1;  // the end of the memo's first line, once looked for
  int m_composedCaret = 0;
};
