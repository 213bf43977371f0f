#include "platform/qt/controls/memo_word_keys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <array>

#include "platform/qt/controls/memo_blocks.h"

namespace memo_word_keys {

namespace {

struct WordKey {
  QKeySequence::StandardKey key;
  QTextCursor::MoveOperation move;
  bool select;
  bool remove;
};

// As the text box itself moves for each key.
constexpr std::array kWordKeys = {
    WordKey{QKeySequence::MoveToNextWord, QTextCursor::WordRight, false, false},
    WordKey{QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, false, false},
    WordKey{QKeySequence::SelectNextWord, QTextCursor::WordRight, true, false},
    WordKey{QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, true, false},
    WordKey{QKeySequence::DeleteEndOfWord, QTextCursor::NextWord, true, true},
    WordKey{QKeySequence::DeleteStartOfWord, QTextCursor::PreviousWord, true, true},
};

}  // namespace

bool Take(QPlainTextEdit& box, const QKeyEvent& event) {
  const auto key = std::find_if(kWordKeys.begin(), kWordKeys.end(),
                                [&event](const WordKey& k) { return event.matches(k.key); });
  if (key == kWordKeys.end()) return false;
  QTextCursor cursor = box.textCursor();
  if (key->remove && cursor.hasSelection()) return false;
  const QTextBlock block = cursor.block();
  // A pasted U+2028 stays in its line, as in a plain box; it stands in as U+FFFC meanwhile.
  constexpr QChar kStandIn(0xFFFC);
  QString lines = memo_blocks::WithPastedSeparatorsAs(block, kStandIn);
  if (!lines.contains(QChar::LineSeparator)) return false;
  // The block's lines, each a block of its own: the same characters at the same places.
  lines.replace(QChar::LineSeparator, u'\n').replace(kStandIn, QChar::LineSeparator);
  QTextDocument apart;
  apart.setDefaultFont(box.document()->defaultFont());
  apart.setPlainText(lines);
  QTextCursor moved(&apart);
  moved.setPosition(cursor.position() - block.position());
  moved.movePosition(key->move);
  const int inBlock = moved.position();
  // Beyond the block's own lines the box's blocks act as any text box's.
  if (inBlock == 0 || inBlock == apart.characterCount() - 1) return false;
  cursor.setPosition(block.position() + inBlock,
                     key->select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  if (key->remove) {
    cursor.removeSelectedText();
  }
  box.setTextCursor(cursor);
  box.ensureCursorVisible();
  return true;
}

}  // namespace memo_word_keys
