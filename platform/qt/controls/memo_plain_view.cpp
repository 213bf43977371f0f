#include "platform/qt/controls/memo_plain_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/qt/controls/memo_blocks.h"

namespace {

// Lines further off than this are walked no more: where lines are whole pixels high, only
// the whole pixels of such a distance are unknown, and a plain box keeps none of them.
constexpr int kLinesWalked = 500;
constexpr double kFar = 1 << 20;
// A top line further into its memo line than this is taken to stay where it is when text
// before it changes.
constexpr int kDeep = kLinesWalked;
// The memo's lines are counted up to the top only in a memo this short.
constexpr int kCounted = 1 << 16;

bool BreakBefore(const QTextBlock& block) {
  return block.blockNumber() > 0 && !memo_blocks::ContinuesLine(block);
}

// The line breaks of a block's text before `end`, each as its position in the document.
template <typename Take>
bool ForEachBreak(const QTextBlock& block, int end, Take take) {
  const QString text = block.text();
  for (qsizetype at = text.indexOf(QChar::LineSeparator); at >= 0 && at < end;
       at = text.indexOf(QChar::LineSeparator, at + 1)) {
    const int position = block.position() + int(at);
    if (memo_blocks::HoldsLineBreak(*block.document(), position) && take(position)) return true;
  }
  return false;
}

// The number of the memo's line that holds `position`.
int MemoLineNumber(const QTextDocument& document, int position) {
  int number = 0;
  const QTextBlock last = document.findBlock(position);
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
    if (BreakBefore(block)) ++number;
    const int end = block == last ? position - block.position() : block.length();
    ForEachBreak(block, end, [&](int) { return ++number, false; });
    if (block == last) break;
  }
  return number;
}

// Where the memo's line numbered `number` begins, if there is one.
std::optional<int> MemoLineStart(const QTextDocument& document, int number) {
  int line = 0;
  std::optional<int> start;
  if (number == 0) return 0;
  for (QTextBlock block = document.firstBlock(); block.isValid() && !start; block = block.next()) {
    if (BreakBefore(block) && ++line == number) return block.position();
    ForEachBreak(block, block.length(), [&](int position) {
      if (++line == number) start = position + 1;
      return bool(start);
    });
  }
  return start;
}

}  // namespace

QTextDocument* MemoPlainView::Document() const { return m_box.document(); }

double MemoPlainView::ViewHeight() const { return m_box.viewport()->height(); }

double MemoPlainView::Margin() const { return Document()->documentMargin(); }

void MemoPlainView::Reset() {
  m_top = QTextCursor(Document());
  m_top.setKeepPositionOnInsert(true);
  m_topInComposed = 0;
  m_start = m_top;
  m_fracture = 0;
  m_firstBreak = -1;
  Track();
}

// A line may begin inside the text an input method composes, or just after it, where the
// document has no position of its own for it: the top keeps how far into that text it begins.
ScreenLine MemoPlainView::Top() const {
  if (m_topInComposed > 0) {
    const QTextBlock block = Document()->findBlock(m_top.position());
    const QTextLayout& layout = *block.layout();
    if (layout.preeditAreaPosition() == m_top.position() - block.position() &&
        layout.preeditAreaText().size() >= m_topInComposed)
      return ScreenLine::InLayout(block, layout.preeditAreaPosition() + m_topInComposed);
  }
  return ScreenLine::At(*Document(), m_top.position());
}

void MemoPlainView::PlaceTop(const ScreenLine& line) {
  m_top.setPosition(line.Position());
  const QTextLayout& layout = *line.Block().layout();
  const int into = line.Line().textStart() - layout.preeditAreaPosition();
  const bool composed =
      layout.preeditAreaPosition() >= 0 && into > 0 && into <= layout.preeditAreaText().size();
  m_topInComposed = composed ? into : 0;
}

void MemoPlainView::Track() {
  m_moved = Moved::kNot;
  const ScreenLine top = Top();
  m_topBase = Base(top);
  m_topNumber = top.Number();
  m_index = 0;
  ScreenLine start = top;
  while (!start.BeginsMemoLine() && m_index < kDeep) {
    start = *start.Previous();
    ++m_index;
  }
  if (!start.BeginsMemoLine()) m_index = kDeep;
  m_start.setPosition(start.Position());
  m_topAt = m_top.position();
  m_topEnd = top.End();
  m_startAt = m_start.position();
  m_memoLine = m_index < kDeep && Document()->characterCount() <= kCounted
                   ? MemoLineNumber(*Document(), m_startAt)
                   : -1;
}

double MemoPlainView::Base(const ScreenLine& line) const {
  if (line.IsFirst()) return -Margin();
  if (line.BeginsMemoLine()) return 0;
  const ScreenLine above = *line.Previous();
  return -(above.Height() - above.TextHeight());
}

std::optional<double> MemoPlainView::Distance(const ScreenLine& from, const ScreenLine& to) const {
  const double reach = 4 * ViewHeight() + 64;
  const bool down = !(to < from);
  double distance = 0;
  for (ScreenLine line = from; !(line == to);) {
    const std::optional<ScreenLine> next = down ? line.Next() : line.Previous();
    if (!next) return std::nullopt;
    distance += down ? line.Height() : -next->Height();
    if (std::abs(distance) > reach) return std::nullopt;
    line = *next;
  }
  return distance;
}

double MemoPlainView::IntoMemoLine(const ScreenLine& line) const {
  double into = 0;
  ScreenLine at = line;
  for (int walked = 0; walked < kLinesWalked && !at.BeginsMemoLine(); ++walked) {
    const std::optional<ScreenLine> above = at.Previous();
    if (!above) break;
    at = *above;
    into += at.Height();
  }
  return into;
}

bool MemoPlainView::InFirstMemoLine(const ScreenLine& line) const {
  if (m_firstBreak < 0) {
    m_firstBreak = INT_MAX;
    for (QTextBlock block = Document()->firstBlock(); block.isValid(); block = block.next()) {
      if (BreakBefore(block)) {
        m_firstBreak = block.position() - 1;
        break;
      }
      if (ForEachBreak(block, block.length(), [&](int position) {
            m_firstBreak = position;
            return true;
          }))
        break;
    }
  }
  return line.Position() <= m_firstBreak;
}

// A change can be told from where it begins: the toolkit has a block's formats changed from
// its start, and the box's blocks begin before the top line's memo line. So text came in or
// went before that line only where its start moved. A change in the top line itself may wrap
// its first word onto the line above, or more of the line above onto it.
void MemoPlainView::TextChanged(int position) {
  if (position <= m_firstBreak) m_firstBreak = -1;
  if (m_start.position() != m_startAt) {
    m_moved = Moved::kBefore;
  } else if (position <= m_topEnd && m_moved == Moved::kNot) {
    m_moved = Moved::kInMemoLine;
  }
}

// As the toolkit's setTopBlock: the view moves by whole pixels, so that the rest of a pixel
// between where it stood and the new top line's offset stays, unless it moves less than one.
void MemoPlainView::Scroll(const ScreenLine& from, double edge, const ScreenLine& line) {
  if (m_box.viewport()->isVisible() && m_box.viewport()->updatesEnabled()) {
    const std::optional<double> distance =
        m_moved == Moved::kBefore ? std::nullopt : Distance(from, line);
    const bool up = !(from < line);
    const double realDy = -(distance ? *distance : (up ? -kFar : kFar)) + edge - Base(line);
    const double dy = std::trunc(realDy);
    m_fracture = dy == 0 ? 0 : realDy - dy;
  } else {
    m_fracture = 0;
  }
  PlaceTop(line);
  Track();
}

void MemoPlainView::SetTop(ScreenLine line) {
  const int most = m_box.verticalScrollBar()->maximum();
  if (line.Number() > most) line = ScreenLine::Numbered(*Document(), most);
  const ScreenLine top = Top();
  const bool moved = m_moved == Moved::kBefore;
  if (line == top && !moved) return;
  Scroll(top, (moved ? m_topBase : Base(top)) + m_fracture, line);
}

void MemoPlainView::Settle() {
  const int most = m_box.verticalScrollBar()->maximum();
  if (m_moved == Moved::kBefore && m_memoLine >= 0) {
    // The top block is the memo line of the same number now.
    const std::optional<int> start = MemoLineStart(*Document(), m_memoLine);
    if (!start) {
      // It is gone; a scroll from a block that is not there keeps no rest of a pixel.
      m_fracture = 0;
      PlaceTop(ScreenLine::Numbered(*Document(), most));
      return Track();
    }
    m_start.setPosition(*start);
    m_moved = Moved::kInMemoLine;
  }
  if (m_moved == Moved::kInMemoLine) return SettleInMemoLine(most);
  // The scroll bar's range takes in its value first.
  if (m_topNumber > most) SetTop(ScreenLine::Numbered(*Document(), most));
  if (m_moved == Moved::kNot) Track();
}

void MemoPlainView::SettleInMemoLine(int most) {
  const ScreenLine first = ScreenLine::At(*Document(), m_start.position());
  ScreenLine line = first;
  int index = 0;
  for (std::optional<ScreenLine> next; index < m_index; ++index) {
    next = line.Next();
    if (!next || next->BeginsMemoLine()) break;
    line = *next;
  }
  if (index == m_index || m_index == kDeep) {
    if (m_index != kDeep) PlaceTop(line);
    m_moved = Moved::kNot;
    if (m_topNumber > most) SetTop(ScreenLine::Numbered(*Document(), most));
    return Track();
  }
  // The block has fewer lines than the top line's number: the toolkit reckons the view from
  // the foot of its last line, or past that from the block's top, and moves to the line of
  // that number further on.
  const bool justPast = index + 1 == m_index;
  const int number = m_topNumber > most ? most : std::min(first.Number() + m_index, most);
  m_moved = Moved::kNot;
  Scroll(justPast ? line : first, (justPast ? line.TextHeight() : 0) + m_fracture,
         ScreenLine::Numbered(*Document(), number));
}

double MemoPlainView::CaretY(const QTextCursor& cursor) const {
  const ScreenLine top = Top(), caret = ScreenLine::At(*Document(), cursor.position());
  const std::optional<double> down = Distance(top, caret);
  const double far = caret < top ? -kFar : kFar;
  return (down ? *down : far) - TopEdge();
}

// As the toolkit's ensureCursorVisible, which leaves a view that shows the caret's rectangle
// in whole pixels, and otherwise scrolls so that its line shows at the view's top or bottom.
// While text is composed the caret stands in it, where its rectangle is; but the line scrolled
// to is the one that holds the composed text's start, as the toolkit looks for the caret's
// position in the laid out text, in which the composed text stands there.
void MemoPlainView::EnsureCaretVisible() {
  const QTextCursor cursor = m_box.textCursor();
  const QTextBlock block = cursor.block();
  const int inBlock = cursor.position() - block.position();
  const QTextLayout& layout = *block.layout();
  const bool composing =
      layout.preeditAreaPosition() == inBlock && !layout.preeditAreaText().isEmpty();
  const ScreenLine line = ScreenLine::InLayout(block, inBlock);
  const ScreenLine caret =
      composing ? ScreenLine::InLayout(block, inBlock + m_composedCaret) : line;
  const ScreenLine top = Top();
  const bool moved = m_moved == Moved::kBefore;
  const double edge = TopEdge(), view = ViewHeight();
  if (const std::optional<double> down = moved ? std::nullopt : Distance(top, caret)) {
    const double into = IntoMemoLine(top);
    const double y = into + *down;
    const int rectTop = qRound(y) - int(into + edge);
    const int rectBottom = rectTop + qRound(caret.Height() + (y - qRound(y)) / 2) - 1;
    if (rectTop >= 0 && rectBottom <= int(view) - 1) return;
  }
  const std::optional<double> down = moved ? std::nullopt : Distance(top, line);
  const bool below = down ? *down + line.TextHeight() - edge >= view : !moved && top < line;
  if (below) {
    // The first line from which the caret's line shows whole, the margin above the memo's
    // first line counted.
    ScreenLine first = line;
    double reach = line.TextHeight();
    while (const std::optional<ScreenLine> above = first.Previous()) {
      const double next = reach + above->Height();
      if (next + (InFirstMemoLine(*above) ? Margin() : 0) > view) break;
      first = *above;
      reach = next;
    }
    SetTop(first);
  } else if (!down || *down < edge) {
    SetTop(line);
  }
}
