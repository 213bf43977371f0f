#pragma once
// PageUp and PageDown, with Shift to select, as a plain text box takes them where every line
// is a block of its own: the box's blocks hold many short lines, and the toolkit counts a page
// in blocks.

#include <optional>

class MemoPlainView;
class QKeyEvent;
class QPlainTextEdit;

namespace memo_page_keys {

// Acts on a page key and tells whether it did, scrolling `view`. `lastY` is where the caret
// stood in the view when the page keys began; it holds while they go on, and the caller
// drops it when the caret moves otherwise.
bool Take(QPlainTextEdit& box, MemoPlainView& view, const QKeyEvent& event,
          std::optional<double>& lastY);

// A page of the scroll bar's: the view moves as by a page key, the caret stays.
void ScrollPage(MemoPlainView& view, bool down);

}  // namespace memo_page_keys
