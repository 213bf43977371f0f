#pragma once
// PageUp and PageDown, with Shift to select, as a plain text box takes them where every line
// is a block of its own: the box's blocks hold many short lines, and the toolkit counts a page
// in blocks.

#include <optional>

class QKeyEvent;
class QPlainTextEdit;

namespace memo_page_keys {

// Acts on a page key and tells whether it did. `lastY` is where the caret stood in the view
// when the page keys began; it holds while they go on, and the caller drops it when the caret
// moves otherwise.
bool Take(QPlainTextEdit& box, const QKeyEvent& event, std::optional<double>& lastY);

// How much lower the box shows its lines than a plain box scrolled as far: the toolkit lets a
// view that stands inside a block begin at the unrounded foot of the line above, a fraction of
// a pixel above the line, which in a plain box happens only inside a wrapped line, and keeps
// the fractions its scrolls leave over. `firstBlockTop` is where the view shows its first block.
double ShownLower(const QPlainTextEdit& box, double firstBlockTop);

}  // namespace memo_page_keys
