#pragma once
// How the memo box holds its text: in blocks of a few thousand characters at most, however
// long the memo's lines are or however many there are. The text box lays out a whole block
// for every key typed into it and builds its document block by block, so short blocks keep
// typing and loading instant.
//
// Inside a block, a line break is U+2028. A line longer than a block goes on in the next
// block, and the break before that block is marked in its character format: that break
// between blocks is the box's own and no character of the memo.

#include <QString>
#include <QTextCursor>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace memo_blocks {

// A long block is cut into pieces of about this many characters, once it is longer than
// twice that.
constexpr int kPieceLength = 2048;
constexpr int kLongestBlock = 2 * kPieceLength;

bool ContinuesLine(const QTextBlock& block);

// The memo's line breaks ("\r\n", "\r", "\n") as the box holds them inside a block.
QString WithBreaksInBlock(QString text);

// A U+2028 that comes in with pasted text is a character of its line, as in a plain box, and
// no line break: the box marks it so. Where each stands in the text as WithBreaksInBlock
// gives it, and the marking of them in that text, put in from `position` to `end`; any mark
// the text took on from the character before it is taken off.
std::vector<int> SeparatorsIn(QStringView pasted);
class FollowUpEdit;
void MarkPastedSeparators(FollowUpEdit& edit, int position, int end,
                          const std::vector<int>& separators);
// Whether the character at `position` is a line break the box holds inside a block.
bool HoldsLineBreak(const QTextDocument& document, int position);
// Whether the character at `position` has the format of a pasted U+2028.
bool HasPastedSeparatorFormat(const QTextDocument& document, int position);
// Where one of the characters at `left` and after it is a pasted U+2028, whether they came in
// side by side with the same paste, as far as their characters tell.
std::optional<bool> PastedSideBySide(const QTextDocument& document, int left);
// The block's text with each pasted U+2028 as `standIn`.
QString WithPastedSeparatorsAs(const QTextBlock& block, QChar standIn);
// Where the line that holds `position` ends: at its line break, or at the end of the memo.
int LineEnd(const QTextDocument& document, int position);

// Fills a fresh document with a whole memo as the box holds it: its lines shared out among
// blocks of about a piece's length and the longer lines cut, so that the document is built at
// once and no block it lays out is longer than a block may be. Its undo history starts empty.
void Fill(QTextDocument& document, QString memo);

// The text from `from` to `to` as the user reads it: line breaks as "\n", no break of the box's
// own.
QString ShownText(const QTextDocument& document, int from, int to);
// The same as a screen reader reads a plain box: a pasted U+2028 stays one.
QString ReadText(const QTextDocument& document, int from, int to);

// A position in the document as a place in the shown text, and back.
int ShownPosition(const QTextDocument& document, int position);
int HeldPosition(const QTextDocument& document, int shown);

// The toolkit counts a block it has not laid out yet as one line, and a plain box has a block
// for each line of the memo: the box's blocks from `from` to `to` that are not laid out count
// one line for each line of the memo that begins in them, as a plain box's would.
void CountLinesNotLaidOut(QTextDocument& document, int from, int to);

// Cuts the blocks changed from `from` to `to` that grew too long, and takes back the box's
// own breaks that would show as empty lines. The edit joins the user's last one, so that one
// undo takes both back. Gives whether it cut a block.
bool Tidy(QTextDocument* document, int from, int to);

// An edit that joins the one just made, begun only once something changes.
class FollowUpEdit {
 public:
  explicit FollowUpEdit(QTextDocument* document) : m_cursor(document) {}
  FollowUpEdit(const FollowUpEdit&) = delete;
  FollowUpEdit& operator=(const FollowUpEdit&) = delete;
  ~FollowUpEdit() {
    if (m_begun) m_cursor.endEditBlock();
  }
  QTextDocument* Document() const { return m_cursor.document(); }
  // A cursor for the next change, within the joined edit.
  QTextCursor& At(int position) {
    if (!m_begun) m_cursor.joinPreviousEditBlock();
    m_begun = true;
    m_cursor.setPosition(position);
    return m_cursor;
  }

 private:
  QTextCursor m_cursor;
  bool m_begun = false;
};

}  // namespace memo_blocks
