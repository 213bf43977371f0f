#pragma once
// Where a click or an Up or Down key puts the caret in a plain box, where the memo box's
// layout puts it elsewhere. The toolkit counts the blanks that end a screen line as text only
// in the last line of a block: a line the box ends with a line break inside its block, where
// a plain box's block ends, leaves them out, and a point over them goes to the line's end.

#include <QTextCursor>

namespace memo_plain_hit {

// Moves `cursor`, which the toolkit placed for the point `x` of a line, to where a plain box
// places it, keeping its anchor and the x it keeps for Up and Down. Whether it moved.
bool Place(QTextCursor& cursor, double x);

}  // namespace memo_plain_hit
