#include "platform/qt/controls/memo_screen_line.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/qt/controls/memo_blocks.h"

namespace {

void LayOut(const QTextBlock& block) {
  if (block.layout()->lineCount() > 0) return;
  if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(block.document()->documentLayout()))
    layout->ensureBlockLayout(block);
}

}  // namespace

ScreenLine::ScreenLine(const QTextBlock& block, int index) : m_block(block), m_index(index) {
  LayOut(m_block);
}

ScreenLine ScreenLine::At(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  LayOut(block);
  const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
  return ScreenLine(block, line.isValid() ? line.lineNumber() : block.layout()->lineCount() - 1);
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
  return memo_blocks::HoldsLineBreak(*m_block.document(), m_block.position() + start - 1);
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
