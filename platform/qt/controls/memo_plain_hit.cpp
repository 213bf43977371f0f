#include "platform/qt/controls/memo_plain_hit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <cmath>

#include "platform/qt/controls/memo_blocks.h"
#include "platform/qt/controls/memo_plain_view.h"

namespace memo_plain_hit {

bool Place(QTextCursor& cursor, double x, QTextCursor::MoveMode mode) {
  const QTextBlock block = cursor.block();
  const QTextLayout* layout = block.layout();
  const int at = cursor.position() - block.position();
  const QTextLine line = layout ? layout->lineForTextPosition(at) : QTextLine();
  if (!line.isValid()) return false;
  // The toolkit puts a point past the line's text at its last character, the break.
  const int end = line.textStart() + line.textLength() - 1;
  if (at != end || !memo_blocks::HoldsLineBreak(*cursor.document(), block.position() + end))
    return false;
  const QString text = block.text();
  int blanks = end;
  while (blanks > line.textStart() && text[blanks - 1].isSpace()) --blanks;
  if (blanks == end || x >= line.cursorToX(end)) return false;
  // A plain box takes the nearest edge of a character there, the first of two as near.
  int nearest = blanks;
  for (int place = blanks + 1; place <= end; ++place) {
    if (std::abs(line.cursorToX(place) - x) < std::abs(line.cursorToX(nearest) - x))
      nearest = place;
  }
  if (nearest == end) return false;
  const int keptX = cursor.verticalMovementX();
  cursor.setPosition(block.position() + nearest, mode);
  cursor.setVerticalMovementX(keptX);
  return true;
}

namespace {

// The first screen line of the memo line that `line` is in.
ScreenLine MemoLineStart(ScreenLine line) {
  while (!line.BeginsMemoLine()) {
    const std::optional<ScreenLine> above = line.Previous();
    if (!above) break;
    line = *above;
  }
  return line;
}

// The height of the memo line that begins with `first`: a plain box's block, the last one
// with the margin below it.
double MemoLineHeight(const ScreenLine& first, double margin) {
  double height = first.Height();
  std::optional<ScreenLine> next = first.Next();
  for (; next && !next->BeginsMemoLine(); next = next->Next()) height += next->Height();
  return next ? height : height + margin;
}

}  // namespace

std::optional<int> AboveTopBlock(const MemoPlainView& view, QPoint at) {
  // A top line inside its memo line has that line's first lines above it, a whole line high.
  if (!view.Top().BeginsMemoLine()) return std::nullopt;
  // The toolkit takes the point in whole pixels once moved by its view.
  const int y = qRound(at.y() + view.TopEdge());
  if (y >= 0) return std::nullopt;
  ScreenLine first = view.Top();
  double offset = 0;
  for (;;) {
    const std::optional<ScreenLine> above = first.Previous();
    if (offset <= y || !above) break;
    offset -= MemoLineHeight(first, view.Margin());
    first = MemoLineStart(*above);
  }
  // In that block, the line the point is in; above its lines its start, below them its end.
  const double into = y - offset;
  int position = first.Position();
  double top = 0;
  for (ScreenLine line = first;;) {
    const QTextLine text = line.Line();
    if (top <= into && into < top + line.TextHeight()) {
      // The line's own text, as a plain box lays it out, ends at the memo line's end.
      QTextCursor placed(const_cast<QTextDocument*>(line.Block().document()));
      placed.setPosition(line.Block().position() + text.xToCursor(at.x()));
      Place(placed, at.x(), QTextCursor::MoveAnchor);
      return placed.position();
    }
    const std::optional<ScreenLine> next = line.Next();
    const bool last = !next || next->BeginsMemoLine();
    if (top + line.TextHeight() <= into)
      position =
          last ? memo_blocks::LineEnd(*line.Block().document(), line.Position()) : next->Position();
    if (last) return position;
    top += line.Height();
    line = *next;
  }
}

}  // namespace memo_plain_hit
