#pragma once
// A line on the screen of the memo box, which is a line of a block's layout, and the lines
// of the memo it makes up, each of which is a block in a plain box. Text an input method is
// composing is laid out in its block but is no part of the document: positions are the
// document's, and the composed text goes with the document's text after it.

#include <QTextBlock>
#include <QTextLine>
#include <optional>

// Laid out when first asked for.
class ScreenLine {
 public:
  ScreenLine(const QTextBlock& block, int index);
  // The line that shows `position`, or that begins with the composed text standing there.
  static ScreenLine At(const QTextDocument& document, int position);
  // The line that holds `index` of the block's laid out text, composed text included.
  static ScreenLine InLayout(const QTextBlock& block, int index);
  static ScreenLine Numbered(const QTextDocument& document, int number);
  QTextLine Line() const;
  const QTextBlock& Block() const { return m_block; }
  double Height() const { return Line().height(); }
  // How far down the line its text reaches, leading left out.
  double TextHeight() const { return Line().naturalTextRect().height(); }
  bool IsFirst() const { return m_block.blockNumber() == 0 && m_index == 0; }
  // The line begins a line of the memo, which is a block in a plain box.
  bool BeginsMemoLine() const;
  std::optional<ScreenLine> Next() const;
  std::optional<ScreenLine> Previous() const;
  int Number() const { return m_block.firstLineNumber() + m_index; }
  int Position() const { return m_block.position() + InDocument(Line().textStart()); }
  int End() const;
  bool operator==(const ScreenLine& other) const {
    return m_block == other.m_block && m_index == other.m_index;
  }
  // Lines that begin with composed text may begin at one position: their order is the layout's.
  bool operator<(const ScreenLine& other) const;

 private:
  // Where `index` of the laid out text stands in the block's text.
  int InDocument(int index) const;
  QTextBlock m_block;
  int m_index;
};
