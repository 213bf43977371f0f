#include "platform/qt/controls/memo_plain_hit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

#include "platform/qt/controls/memo_blocks.h"

namespace memo_plain_hit {

bool Place(QTextCursor& cursor, double x) {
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
  const bool selects = cursor.hasSelection();
  cursor.setPosition(block.position() + nearest,
                     selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  cursor.setVerticalMovementX(keptX);
  return true;
}

}  // namespace memo_plain_hit
