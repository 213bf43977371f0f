#pragma once
// Where a click or an Up or Down key puts the caret in a plain box, where the memo box's
// layout puts it elsewhere. The toolkit counts the blanks that end a screen line as text only
// in the last line of a block: a line the box ends with a line break inside its block, where
// a plain box's block ends, leaves them out, and a point over them goes to the line's end.

#include <QPoint>
#include <QTextCursor>
#include <optional>

class MemoPlainView;

namespace memo_plain_hit {

// Moves `cursor`, which the toolkit placed for the point `x` of a line, to where a plain box
// places it, as `mode` moves it from its anchor, keeping the x it keeps for Up and Down.
// Whether it moved.
bool Place(QTextCursor& cursor, double x, QTextCursor::MoveMode mode);

// Where a plain box puts the caret for a point of its view, `at`, that lies above its top
// block, which the view shows a part of a pixel down. The toolkit steps up from there a block
// at a time, but by the height of the block it leaves, not of the one it comes to: over the
// memo box's blocks of many lines that lands elsewhere. None where the point lies lower.
std::optional<int> AboveTopBlock(const MemoPlainView& view, QPoint at);

}  // namespace memo_plain_hit
