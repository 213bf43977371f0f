#pragma once
// The word keys (Ctrl+Left, Ctrl+Right, Ctrl+Delete, Ctrl+BackSpace, with Shift to select) in a
// block that holds several lines: they stop at a line's end and start as they do where every
// line is a block of its own, rather than taking the breaks inside the block for blanks.

class QKeyEvent;
class QPlainTextEdit;

namespace memo_word_keys {

// Acts on a word key in such a block and tells whether it did.
bool Take(QPlainTextEdit& box, const QKeyEvent& event);

}  // namespace memo_word_keys
