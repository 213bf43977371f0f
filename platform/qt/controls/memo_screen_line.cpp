#include "platform/qt/controls/memo_screen_line.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "platform/qt/controls/memo_blocks.h"

namespace {

void LayOut(const QTextBlock& block) {
  if (block.layout()->lineCount() > 0) return;
  if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(block.document()->documentLayout()))
    layout->ensureBlockLayout(block);
}

// Where the block's layout holds composed text, and how long it is.
std::pair<int, int> Composed(const QTextBlock& block) {
  const QTextLayout& layout = *block.layout();
  return {layout.preeditAreaPosition(), int(layout.preeditAreaText().size())};
}

}  // namespace

ScreenLine::ScreenLine(const QTextBlock& block, int index) : m_block(block), m_index(index) {
  LayOut(m_block);
}

ScreenLine ScreenLine::At(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  LayOut(block);
  int index = position - block.position();
  const auto [composedAt, composed] = Composed(block);
  if (composed > 0 && index >= composedAt) {
    const QTextLine first = block.layout()->lineForTextPosition(composedAt);
    if (index > composedAt || !first.isValid() || first.textStart() != composedAt)
      index += composed;
  }
  return InLayout(block, index);
}

ScreenLine ScreenLine::InLayout(const QTextBlock& block, int index) {
  LayOut(block);
  const QTextLine line = block.layout()->lineForTextPosition(index);
  return ScreenLine(block, line.isValid() ? line.lineNumber() : block.layout()->lineCount() - 1);
}

int ScreenLine::InDocument(int index) const {
  const auto [composedAt, composed] = Composed(m_block);
  if (composed == 0 || index <= composedAt) return index;
  return std::max(composedAt, index - composed);
}

int ScreenLine::End() const {
  const QTextLine line = Line();
  return m_block.position() + InDocument(line.textStart() + line.textLength());
}

bool ScreenLine::operator<(const ScreenLine& other) const {
  const int block = m_block.blockNumber(), otherBlock = other.m_block.blockNumber();
  return block != otherBlock ? block < otherBlock : m_index < other.m_index;
}

ScreenLine ScreenLine::Numbered(const QTextDocument& document, int number) {
  QTextBlock block = document.findBlockByLineNumber(number);
  if (!block.isValid()) block = document.lastBlock();
  LayOut(block);
  const int last = block.layout()->lineCount() - 1;
  return ScreenLine(block, std::clamp(number - block.firstLineNumber(), 0, last));
}

QTextLine ScreenLine::Line() const {
  LayOut(m_block);
  return m_block.layout()->lineAt(m_index);
}

bool ScreenLine::BeginsMemoLine() const {
  const int start = Line().textStart();
  if (start == 0) return !memo_blocks::ContinuesLine(m_block);
  const auto [composedAt, composed] = Composed(m_block);
  if (start > composedAt && start <= composedAt + composed) return false;
  return memo_blocks::HoldsLineBreak(*m_block.document(),
                                     m_block.position() + InDocument(start - 1));
}

std::optional<ScreenLine> ScreenLine::Next() const {
  if (m_index + 1 < m_block.layout()->lineCount()) return ScreenLine(m_block, m_index + 1);
  const QTextBlock next = m_block.next();
  if (!next.isValid()) return std::nullopt;
  return ScreenLine(next, 0);
}

std::optional<ScreenLine> ScreenLine::Previous() const {
  if (m_index > 0) return ScreenLine(m_block, m_index - 1);
  const QTextBlock previous = m_block.previous();
  if (!previous.isValid()) return std::nullopt;
  LayOut(previous);
  return ScreenLine(previous, previous.layout()->lineCount() - 1);
}
