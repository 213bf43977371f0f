#include "platform/qt/controls/memo_page_keys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "platform/qt/controls/memo_plain_hit.h"
#include "platform/qt/controls/memo_plain_view.h"

namespace memo_page_keys {

namespace {

// The top line a plain box shows after a page down: in the first line of the memo that ends
// below the view, the first of its screen lines whose text does not end within the view.
// None where the memo's last line already ends within it.
std::optional<ScreenLine> PageDownTop(const MemoPlainView& view) {
  const double bottom = view.ViewHeight();
  ScreenLine line = view.Top();
  double top = -view.TopEdge();  // of `line`, in the view
  for (;;) {
    const std::optional<ScreenLine> next = line.Next();
    // The last line's block reaches on over the document's margin below it.
    if (top + line.Height() + (next ? 0 : view.Margin()) > bottom) break;
    if (!next) return std::nullopt;
    top += line.Height();
    line = *next;
  }
  for (std::optional<ScreenLine> next = line.Next(); next && !next->BeginsMemoLine();
       next = line.Next()) {
    if (top + line.TextHeight() > bottom) break;
    top += line.Height();
    line = *next;
  }
  return line;
}

// The top line a plain box shows after a page up: in the last line of the memo that begins
// above the page before the view, the first of its screen lines within that page.
ScreenLine PageUpTop(const MemoPlainView& view) {
  const double pageTop = -view.ViewHeight();
  ScreenLine line = view.Top();
  std::optional<ScreenLine> firstShown;  // the first screen line of the top line of the memo
  if (line.BeginsMemoLine()) firstShown = line;
  double top = -view.TopEdge();
  while (const std::optional<ScreenLine> above = line.Previous()) {
    top -= above->Height();
    if (top < pageTop) {
      const ScreenLine after = line;
      // A memo line wholly above the page gives way to the next one, but not to the view's.
      if (after.BeginsMemoLine() && firstShown && after == *firstShown) return *above;
      return after;
    }
    line = *above;
    if (!firstShown && line.BeginsMemoLine()) firstShown = line;
  }
  return line;
}

}  // namespace

bool Take(QPlainTextEdit& box, MemoPlainView& view, const QKeyEvent& event,
          std::optional<double>& lastY) {
  const bool down =
      event.matches(QKeySequence::MoveToNextPage) || event.matches(QKeySequence::SelectNextPage);
  const bool up = event.matches(QKeySequence::MoveToPreviousPage) ||
                  event.matches(QKeySequence::SelectPreviousPage);
  if ((!down && !up) || box.isReadOnly()) return false;
  const bool select = event.matches(QKeySequence::SelectNextPage) ||
                      event.matches(QKeySequence::SelectPreviousPage);
  const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  view.EnsureCaretVisible();
  QTextCursor cursor = box.textCursor();
  if (!lastY) lastY = view.CaretY(cursor);
  double caretY = *lastY;  // where in the view the caret goes
  if (down) {
    if (const std::optional<ScreenLine> next = PageDownTop(view)) {
      view.SetTop(*next);
    } else {
      // The toolkit counts the last page's foot from the top line's block, not the view.
      caretY = view.IntoMemoLine(view.Top()) + view.TopEdge() + view.ViewHeight();
    }
    while (cursor.movePosition(QTextCursor::Down, mode) && view.CaretY(cursor) < caretY) {
    }
  } else {
    if (view.Top().IsFirst()) caretY = 0;
    view.SetTop(PageUpTop(view));
    while (cursor.movePosition(QTextCursor::Up, mode) && view.CaretY(cursor) > caretY) {
    }
  }
  memo_plain_hit::Place(cursor, cursor.verticalMovementX(), mode);
  const double kept = *lastY;
  box.setTextCursor(cursor);
  lastY = kept;
  return true;
}

void ScrollPage(MemoPlainView& view, bool down) {
  if (!down) return view.SetTop(PageUpTop(view));
  if (const std::optional<ScreenLine> next = PageDownTop(view)) view.SetTop(*next);
}

}  // namespace memo_page_keys
