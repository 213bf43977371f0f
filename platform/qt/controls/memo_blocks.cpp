#include "platform/qt/controls/memo_blocks.h"

#include <QString>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace memo_blocks {

namespace {

constexpr int kContinuesLine = QTextFormat::UserProperty + 1;
constexpr int kPastedSeparator = QTextFormat::UserProperty + 2;
// The characters a U+2028 was pasted between, -1 for none: the toolkit joins the deletions of
// characters that came in side by side, which the mark keeps apart.
constexpr int kPastedBefore = QTextFormat::UserProperty + 3;
constexpr int kPastedAfter = QTextFormat::UserProperty + 4;

struct Cut {
  qsizetype at;    // where the next block starts in the block's text
  bool lineBreak;  // the character before `at` is a line break, which the cut takes the place of
};

// Where a block's text is best cut after `start`: at its last line break within a piece's
// length, else after a blank in the piece's second half, else between two characters as shown.
Cut NextCut(QStringView text, qsizetype start) {
  const qsizetype limit = start + kPieceLength;
  for (qsizetype i = limit; i > start; --i) {
    if (text[i - 1] == QChar::LineSeparator) return {i, true};
  }
  for (qsizetype i = limit; i > start + kPieceLength / 2; --i) {
    if (text[i - 1].isSpace()) return {i, false};
  }
  // A character and its marks, a surrogate pair or "ｶﾞ" stay together.
  const qsizetype from = limit - 16;
  const QStringView around = text.mid(from, 32);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.data(), around.size());
  finder.setPosition(limit - from);
  if (!finder.isAtBoundary()) finder.toPreviousBoundary();
  return {from + std::max<qsizetype>(finder.position(), 1), false};
}

// The character format of a break between blocks: marked where the break is the box's own. The
// mark is on the break itself, so it goes with the break: a block that loses the break before
// it to a deletion takes on the break that then stands before it, not the deleted one's.
QTextCharFormat BreakFormat(bool continues) {
  QTextCharFormat format;
  if (continues) format.setProperty(kContinuesLine, true);
  return format;
}

// Cuts one block into pieces; each keeps the block's format.
void CutBlock(FollowUpEdit& edit, const QTextBlock& block) {
  const QString text = WithPastedSeparatorsAs(block, u' ');
  const QTextBlockFormat format = block.blockFormat();
  const int position = block.position();
  int added = 0;  // the breaks inserted so far, each one character
  for (qsizetype start = 0; text.size() - start > kLongestBlock;) {
    const Cut cut = NextCut(text, start);
    QTextCursor& at = edit.At(position + added + int(cut.at));
    if (cut.lineBreak) {
      at.setPosition(at.position() - 1, QTextCursor::KeepAnchor);
    } else {
      ++added;
    }
    at.insertBlock(format, BreakFormat(!cut.lineBreak));
    start = cut.at;
  }
}

}  // namespace

bool ContinuesLine(const QTextBlock& block) {
  // A block's character format is that of the break before it.
  return block.isValid() && block.charFormat().boolProperty(kContinuesLine);
}

namespace {

// The memo's line breaks ("\r\n", "\r", "\n") as the box holds them, in place: inside a
// block, or as a break between blocks once the block holds `blockLength` characters.
QString HoldBreaks(QString text, qsizetype blockLength) {
  QChar* const data = text.data();
  const qsizetype size = text.size();
  // Each kind of break is found by a quick search that is taken up again only once its last
  // find is passed: a few passes over the text in all, however many lines it has.
  constexpr QChar kBreaks[] = {u'\r', u'\n', QChar::ParagraphSeparator};
  qsizetype found[std::size(kBreaks)] = {-1, -1, -1};
  const auto nextBreak = [&](qsizetype from) {
    qsizetype nearest = size;
    for (std::size_t kind = 0; kind < std::size(kBreaks); ++kind) {
      if (found[kind] < from) {
        found[kind] = QStringView(data, size).indexOf(kBreaks[kind], from);
        if (found[kind] < 0) found[kind] = size;
      }
      nearest = std::min(nearest, found[kind]);
    }
    return nearest;
  };
  qsizetype next = 0, blockStart = 0;
  for (qsizetype c = 0; c < size;) {
    // A run of characters that are no break moves as a whole, or stays where nothing was dropped.
    const qsizetype run = nextBreak(c);
    if (next != c) std::copy(data + c, data + run, data + next);
    next += run - c;
    if (run == size) break;
    c = run + 1;
    // A CR before an LF: the LF is the break.
    if (data[run] == u'\r' && c != size && data[c] == u'\n') continue;
    if (next - blockStart < blockLength) {
      data[next++] = QChar::LineSeparator;
    } else {
      data[next++] = QChar::ParagraphSeparator;
      blockStart = next;
    }
  }
  text.truncate(next);
  return text;
}

}  // namespace

QString WithBreaksInBlock(QString text) {
  return HoldBreaks(std::move(text), std::numeric_limits<qsizetype>::max());
}

std::vector<int> SeparatorsIn(QStringView pasted) {
  std::vector<int> separators;
  int held = 0;  // as WithBreaksInBlock puts it, "\r\n" is one character
  for (qsizetype i = 0; i < pasted.size(); ++i, ++held) {
    if (pasted[i] == QChar::LineSeparator) separators.push_back(held);
    if (pasted[i] == u'\r' && i + 1 < pasted.size() && pasted[i + 1] == u'\n') ++i;
  }
  return separators;
}

void MarkPastedSeparators(FollowUpEdit& edit, int position, int end,
                          const std::vector<int>& separators) {
  QTextDocument* document = edit.Document();
  // Text put in right after a pasted U+2028 takes on its format, marks and all.
  if (end > position && HasPastedSeparatorFormat(*document, position)) {
    QTextCursor& plain = edit.At(position);
    QTextCharFormat format = plain.charFormat();
    for (const int property : {kPastedSeparator, kPastedBefore, kPastedAfter})
      format.clearProperty(property);
    plain.setPosition(end, QTextCursor::KeepAnchor);
    plain.setCharFormat(format);
  }
  const auto pasted = [&](int at) {
    return at >= position && at < end ? int(document->characterAt(at).unicode()) : -1;
  };
  for (const int at : separators) {
    QTextCharFormat mark;
    mark.setProperty(kPastedSeparator, true);
    mark.setProperty(kPastedBefore, pasted(position + at - 1));
    mark.setProperty(kPastedAfter, pasted(position + at + 1));
    QTextCursor& cursor = edit.At(position + at);
    cursor.setPosition(position + at + 1, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(mark);
  }
}

bool HoldsLineBreak(const QTextDocument& document, int position) {
  return document.characterAt(position) == QChar::LineSeparator &&
         !HasPastedSeparatorFormat(document, position);
}

namespace {

QTextCharFormat FormatAt(const QTextDocument& document, int position) {
  QTextCursor after(const_cast<QTextDocument*>(&document));
  after.setPosition(position + 1);
  return after.charFormat();
}

}  // namespace

bool HasPastedSeparatorFormat(const QTextDocument& document, int position) {
  if (position < 0 || position >= document.characterCount() - 1) return false;
  return FormatAt(document, position).boolProperty(kPastedSeparator);
}

std::optional<bool> PastedSideBySide(const QTextDocument& document, int left) {
  if (left < 0 || left + 1 >= document.characterCount() - 1) return std::nullopt;
  const auto separator = [&](int at) {
    return document.characterAt(at) == QChar::LineSeparator &&
           HasPastedSeparatorFormat(document, at);
  };
  const int leftChar = document.characterAt(left).unicode();
  const int rightChar = document.characterAt(left + 1).unicode();
  if (separator(left)) return FormatAt(document, left).intProperty(kPastedAfter) == rightChar;
  if (separator(left + 1))
    return FormatAt(document, left + 1).intProperty(kPastedBefore) == leftChar;
  return std::nullopt;
}

QString WithPastedSeparatorsAs(const QTextBlock& block, QChar standIn) {
  QString text = block.text();
  if (!text.contains(QChar::LineSeparator)) return text;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.charFormat().boolProperty(kPastedSeparator)) continue;
    const int start = fragment.position() - block.position();
    for (int i = 0; i < fragment.length(); ++i) {
      if (text[start + i] == QChar::LineSeparator) text[start + i] = standIn;
    }
  }
  return text;
}

int LineEnd(const QTextDocument& document, int position) {
  // Each block's text is built once; a line goes on over the blocks it is cut into.
  for (QTextBlock block = document.findBlock(position); block.isValid(); block = block.next()) {
    const qsizetype from = std::max(0, position - block.position());
    const qsizetype lineBreak =
        WithPastedSeparatorsAs(block, u' ').indexOf(QChar::LineSeparator, from);
    if (lineBreak >= 0) return block.position() + int(lineBreak);
    if (!ContinuesLine(block.next())) return block.position() + block.length() - 1;
  }
  return document.characterCount() - 1;
}

namespace {

// The blocks of `held` cut as CutBlock cuts them, in one pass; `continued` gets the number of
// every block that goes on with the line of the block before.
QString CutLongBlocks(const QString& held, std::vector<int>& continued) {
  QString cut;  // made only once a block is to be cut: the blocks of short lines need none
  bool cutting = false;
  qsizetype taken = 0;  // where the text not yet in `cut` starts
  int blockNumber = 0;
  for (qsizetype blockStart = 0; blockStart <= held.size();) {
    qsizetype blockEnd = held.indexOf(QChar::ParagraphSeparator, blockStart);
    if (blockEnd < 0) blockEnd = held.size();
    const QStringView block = QStringView(held).mid(blockStart, blockEnd - blockStart);
    if (block.size() > kLongestBlock) {
      if (!cutting) cut.reserve(held.size() + held.size() / kPieceLength + 1);
      cutting = true;
      cut.append(QStringView(held).mid(taken, blockStart - taken));
      qsizetype start = 0;
      for (; block.size() - start > kLongestBlock; ++blockNumber) {
        const Cut next = NextCut(block, start);
        cut.append(block.mid(start, next.at - start - (next.lineBreak ? 1 : 0)));
        cut.append(QChar::ParagraphSeparator);
        if (!next.lineBreak) continued.push_back(blockNumber + 1);
        start = next.at;
      }
      taken = blockStart + start;
    }
    ++blockNumber;
    blockStart = blockEnd + 1;
  }
  if (!cutting) return held;
  cut.append(QStringView(held).mid(taken));
  return cut;
}

}  // namespace

void Fill(QTextDocument& document, QString memo) {
  std::vector<int> continued;
  const QString lines = HoldBreaks(std::move(memo), kPieceLength);
  const bool severalLines =
      lines.contains(QChar::LineSeparator) || lines.contains(QChar::ParagraphSeparator);
  QString held = CutLongBlocks(lines, continued);
  document.setUndoRedoEnabled(false);
  // The toolkit joins the deletions of characters it holds side by side in its store, and
  // stores the breaks between blocks after the text. A plain box's one line is the last thing
  // in its store, so that the deletion of its last letters joins that of letters typed after
  // them; the last block of a line cut into blocks goes in last for the same.
  const qsizetype lastBlock = severalLines ? 0 : held.lastIndexOf(QChar::ParagraphSeparator) + 1;
  const QString last = held.mid(lastBlock);
  if (lastBlock > 0) held.truncate(lastBlock);
  document.setPlainText(held);
  if (lastBlock > 0) {
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(last);
  }
  QTextCursor format(&document);
  format.beginEditBlock();
  QTextBlock block = document.firstBlock();
  int blockNumber = 0;
  for (const int number : continued) {
    for (; blockNumber < number; ++blockNumber) block = block.next();
    format.setPosition(block.position() - 1);
    format.setPosition(block.position(), QTextCursor::KeepAnchor);
    format.setCharFormat(BreakFormat(true));
  }
  format.endEditBlock();
  // A plain box holds a memo of several lines so that what is typed or pasted later never comes
  // right after it there, and their deletions stay apart; the box's one block must do the same.
  if (severalLines) {
    QTextCursor apart(&document);
    apart.insertText(QStringLiteral(" "));
    apart.deletePreviousChar();
  }
  document.setUndoRedoEnabled(true);
  document.setModified(false);
}

namespace {

QString TextOf(const QTextDocument& document, int from, int to, bool keepPastedSeparators) {
  constexpr QChar kStandIn(0xFFFC);  // never in the box: the file's code page has none
  QString shown;
  shown.reserve(std::max(0, to - from));
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    const int start = std::max(from, block.position());
    const int end = std::min(to, block.position() + block.length() - 1);
    if (block.position() > from && !ContinuesLine(block)) shown.append(u'\n');
    if (end <= start) continue;
    const QString text =
        keepPastedSeparators ? WithPastedSeparatorsAs(block, kStandIn) : block.text();
    shown.append(QStringView(text).mid(start - block.position(), end - start));
  }
  shown.replace(QChar::LineSeparator, u'\n');
  if (keepPastedSeparators) shown.replace(kStandIn, QChar::LineSeparator);
  return shown;
}

}  // namespace

QString ShownText(const QTextDocument& document, int from, int to) {
  return TextOf(document, from, to, false);
}

QString ReadText(const QTextDocument& document, int from, int to) {
  return TextOf(document, from, to, true);
}

int ShownPosition(const QTextDocument& document, int position) {
  int breaks = 0;
  for (QTextBlock block = document.begin(); block.isValid() && block.position() <= position;
       block = block.next()) {
    if (ContinuesLine(block)) ++breaks;
  }
  return position - breaks;
}

int HeldPosition(const QTextDocument& document, int shown) {
  int breaks = 0;
  for (QTextBlock block = document.begin().next();
       block.isValid() && block.position() - breaks <= shown; block = block.next()) {
    if (ContinuesLine(block)) ++breaks;
  }
  return std::clamp(shown + breaks, 0, document.characterCount() - 1);
}

void CountLinesNotLaidOut(QTextDocument& document, int from, int to) {
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (block.layout()->lineCount() > 0) continue;
    const auto breaks = WithPastedSeparatorsAs(block, u' ').count(QChar::LineSeparator);
    block.setLineCount(std::max(1, int(breaks) + (ContinuesLine(block) ? 0 : 1)));
  }
}

bool Tidy(QTextDocument* document, int from, int to) {
  FollowUpEdit edit(document);
  QTextCursor end(document);
  end.setPosition(std::min(to, document->characterCount() - 1));
  // A break of the box's own beside an empty block would show as an empty line.
  QTextBlock block = document->findBlock(from);
  if (block.previous().isValid()) block = block.previous();
  while (block.isValid() && block.position() <= end.position()) {
    const QTextBlock next = block.next();
    if (ContinuesLine(next) && (block.length() == 1 || next.length() == 1)) {
      edit.At(next.position() - 1).deleteChar();  // `block` keeps its own format
      continue;
    }
    block = next;
  }
  bool cut = false;
  for (block = document->findBlock(from); block.isValid() && block.position() <= end.position();
       block = block.next()) {
    if (block.length() - 1 <= kLongestBlock) continue;
    CutBlock(edit, block);
    cut = true;
  }
  return cut;
}

}  // namespace memo_blocks
