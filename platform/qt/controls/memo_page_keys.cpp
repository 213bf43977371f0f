#include "platform/qt/controls/memo_page_keys.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/qt/controls/memo_blocks.h"

namespace memo_page_keys {

namespace {

// The box's screen lines by number, and the lines of the memo they make up, each of which is
// a block in a plain box.
class ScreenLines {
 public:
  explicit ScreenLines(const QTextDocument& document)
      : m_document(document), m_count(document.lineCount()) {}
  int Count() const { return m_count; }
  double Height(int number) const { return Line(number).height(); }
  // The first screen line of the memo's line that holds `number`, and the one after it.
  int MemoLineStart(int number) const {
    while (number > 0 && !BeginsMemoLine(number)) --number;
    return number;
  }
  int MemoLineEnd(int number) const {
    do ++number;
    while (number < m_count && !BeginsMemoLine(number));
    return number;
  }
  double Height(int from, int to) const {
    double height = 0;
    for (int number = from; number < to; ++number) height += Height(number);
    return height;
  }

 private:
  QTextLine Line(int number) const {
    const QTextBlock block = m_document.findBlockByLineNumber(number);
    m_document.documentLayout()->blockBoundingRect(block);  // lays the block out
    return block.layout()->lineAt(number - block.firstLineNumber());
  }
  bool BeginsMemoLine(int number) const {
    const QTextBlock block = m_document.findBlockByLineNumber(number);
    const QTextLine line = Line(number);
    if (line.textStart() == 0) return !memo_blocks::ContinuesLine(block);
    return memo_blocks::HoldsLineBreak(m_document, block.position() + line.textStart() - 1);
  }
  const QTextDocument& m_document;
  const int m_count;
};

// The screen line a plain box shows first after a page down from `top`, or none where the
// memo's last line already shows.
std::optional<int> PageDownTop(const ScreenLines& lines, int top, double bottom, double margin) {
  double height = 0;
  int start = lines.MemoLineStart(top);
  for (;;) {
    const int end = lines.MemoLineEnd(start);
    // The last line's block reaches on over the document's margin below it.
    const double memoLine = lines.Height(start, end) + (end >= lines.Count() ? margin : 0);
    if (height + memoLine > bottom) break;
    if (end >= lines.Count()) return std::nullopt;
    height += memoLine;
    start = end;
  }
  // The first of its screen lines that does not fit the page whole.
  const int end = lines.MemoLineEnd(start);
  int line = start;
  for (double lineBottom = 0; line < end - 1; ++line) {
    lineBottom += lines.Height(line);
    if (lineBottom > bottom - height) break;
  }
  return line;
}

int PageUpTop(const ScreenLines& lines, int top, double pageTop) {
  const int firstShown = lines.MemoLineStart(top);
  double height = 0;
  int start = firstShown;
  while (height >= pageTop && start > 0) {
    start = lines.MemoLineStart(start - 1);
    height -= lines.Height(start, lines.MemoLineEnd(start));
  }
  const int end = lines.MemoLineEnd(start);
  int line = start;
  for (double lineTop = 0; line < end; ++line) {
    if (lineTop >= pageTop - height) return line;
    lineTop += lines.Height(line);
  }
  return end < lines.Count() && end != firstShown ? end : end - 1;
}

// Where the caret's line stands in a plain box's view that shows `top` first: the toolkit's
// own figure for the box counts from the block, which starts above the view.
double CaretY(const QPlainTextEdit& box, const ScreenLines& lines, const QTextCursor& cursor) {
  const int top = box.verticalScrollBar()->value();
  const QTextBlock block = cursor.block();
  const int line = block.firstLineNumber() +
                   block.layout()->lineForTextPosition(cursor.positionInBlock()).lineNumber();
  const double margin = top == 0 ? box.document()->documentMargin() : 0;
  return margin + (line >= top ? lines.Height(top, line) : -lines.Height(line, top));
}

}  // namespace

bool Take(QPlainTextEdit& box, const QKeyEvent& event, std::optional<double>& lastY) {
  const bool down =
      event.matches(QKeySequence::MoveToNextPage) || event.matches(QKeySequence::SelectNextPage);
  const bool up = event.matches(QKeySequence::MoveToPreviousPage) ||
                  event.matches(QKeySequence::SelectPreviousPage);
  if ((!down && !up) || box.isReadOnly()) return false;
  const bool select = event.matches(QKeySequence::SelectNextPage) ||
                      event.matches(QKeySequence::SelectPreviousPage);
  const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  box.ensureCursorVisible();
  QTextCursor cursor = box.textCursor();
  const ScreenLines lines(*box.document());
  if (!lastY) lastY = CaretY(box, lines, cursor);
  double caretY = *lastY;  // where in the view the caret goes
  QScrollBar& scroll = *box.verticalScrollBar();
  const int top = scroll.value();
  const double view = box.viewport()->height();
  // How far the first shown line of the memo begins above the view.
  const double above =
      top == 0 ? -box.document()->documentMargin() : lines.Height(lines.MemoLineStart(top), top);
  if (down) {
    const std::optional<int> next =
        PageDownTop(lines, top, view + above, box.document()->documentMargin());
    if (next) {
      scroll.setValue(*next);

    } else {
      caretY = view + above;
    }
    while (cursor.movePosition(QTextCursor::Down, mode) && CaretY(box, lines, cursor) < caretY) {
    }
  } else {
    if (top == 0) caretY = 0;
    scroll.setValue(PageUpTop(lines, top, above - view));
    while (cursor.movePosition(QTextCursor::Up, mode) && CaretY(box, lines, cursor) > caretY) {
    }
  }
  const double kept = *lastY;
  box.setTextCursor(cursor);
  lastY = kept;
  return true;
}

double ShownLower(const QPlainTextEdit& box, double firstBlockTop) {
  const int top = box.verticalScrollBar()->value();
  const QTextBlock block = box.document()->findBlockByLineNumber(top);
  if (!block.isValid()) return 0;
  const ScreenLines lines(*box.document());
  if (lines.MemoLineStart(top) != top) return 0;
  // A plain box shows the memo's line at the view's top edge, or below the margin at the top,
  // without a rest of a pixel left by earlier scrolls through the box's blocks.
  const double plainTop = top == 0 ? box.document()->documentMargin() : 0;
  return firstBlockTop + block.layout()->lineAt(top - block.firstLineNumber()).y() - plainTop;
}

}  // namespace memo_page_keys
