// The memo box's view: it follows a plain box's (platform/qt/controls/memo_plain_view.h) in
// place of its own, scrolls to it, draws its lines and takes clicks where that view shows them.

#include "platform/qt/controls/native_memo.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/controls/memo_page_keys.h"
#include "platform/qt/controls/memo_plain_hit.h"

namespace {

// A press in the selection may begin a drag, and the toolkit leaves the caret and the view
// for it; with Shift alone it extends the selection instead.
bool KeptForDrag(const QMouseEvent& event, const QTextCursor& before, const QTextCursor& after) {
  return event.type() == QEvent::MouseButtonPress && event.modifiers() != Qt::ShiftModifier &&
         before.hasSelection() && after.position() == before.position() &&
         after.anchor() == before.anchor();
}

}  // namespace

std::pair<double, double> NativeMemo::TopEdges() const {
  const QTextBlock block = firstVisibleBlock();
  const int line = verticalScrollBar()->value() - block.firstLineNumber();
  if (!block.isValid() || line < 0 || line >= block.layout()->lineCount()) return {0, 0};
  const double boxEdge = -contentOffset().y() - block.layout()->lineAt(line).y();
  const std::optional<double> apart =
      m_plainView.Distance(ScreenLine(block, line), m_plainView.Top());
  return {m_plainView.TopEdge() + apart.value_or(0), boxEdge};
}

double NativeMemo::ShownLower() const {
  const auto [plainEdge, boxEdge] = TopEdges();
  return plainEdge - boxEdge;
}

void NativeMemo::FollowPlainView(bool ensureCaretVisible) {
  if (m_rangeStale) {
    // The toolkit sets its scroll bar's range when its layout tells of a new size, which it
    // does only where the count of lines or blocks changed. A tidy-up that moves lines between
    // blocks does not, and may leave the range a step of the edit left.
    m_rangeStale = false;
    QAbstractTextDocumentLayout& layout = *document()->documentLayout();
    emit layout.documentSizeChanged(layout.documentSize());
  }
  m_plainView.Settle();
  if (ensureCaretVisible) m_plainView.EnsureCaretVisible();
  m_plainView.Track();
  const int top = m_plainView.Top().Number();
  if (verticalScrollBar()->value() != top) verticalScrollBar()->setValue(top);
  const std::pair<int, double> shown{m_plainView.Top().Position(), ShownLower()};
  if (shown == m_shown) return;
  m_shown = shown;
  viewport()->update();
}

void NativeMemo::ScrollBarAction(int action) {
  QScrollBar& bar = *verticalScrollBar();
  if (action == QAbstractSlider::SliderPageStepAdd ||
      action == QAbstractSlider::SliderPageStepSub) {
    memo_page_keys::ScrollPage(m_plainView, action == QAbstractSlider::SliderPageStepAdd);
  } else {
    m_plainView.ScrollTo(bar.sliderPosition());
  }
  // The slider takes this place once the action is done.
  bar.setSliderPosition(m_plainView.Top().Number());
  m_shown.reset();
  viewport()->update();
}

// The lines as the toolkit draws them, moved to where a plain box's view shows them.
void NativeMemo::paintEvent(QPaintEvent* event) {
  const double lower = ShownLower();
  if (lower == 0) return QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  QPointF offset = contentOffset() - QPointF(0, lower);
  QRect area = event->rect();
  // The right margin stays clear of selections, as the toolkit keeps it.
  const double width =
      std::max<double>(viewport()->width(), document()->documentLayout()->documentSize().width());
  area.setRight(std::min(area.right(),
                         int(offset.x() + width - document()->documentMargin() + cursorWidth())));
  painter.setClipRect(area);
  const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
  painter.setPen(context.palette.text().color());
  for (QTextBlock block = firstVisibleBlock();
       block.isValid() && offset.y() <= viewport()->height(); block = block.next()) {
    const QRectF bounds = blockBoundingRect(block).translated(offset);
    if (bounds.bottom() >= area.top() && bounds.top() <= area.bottom()) {
      QTextLayout& layout = *block.layout();
      QList<QTextLayout::FormatRange> selections;
      for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
        const int start = selection.cursor.selectionStart() - block.position();
        const int end = selection.cursor.selectionEnd() - block.position();
        if (start < block.length() && end > 0 && end > start)
          selections.append({start, end - start, selection.format});
      }
      layout.draw(&painter, offset, selections, area);
      const int caret = context.cursorPosition;
      const bool inBlock = caret >= block.position() && caret < block.position() + block.length();
      const bool inPreedit = caret < -1 && !layout.preeditAreaText().isEmpty();
      if (!isReadOnly() && (inBlock || inPreedit)) {
        layout.drawCursor(
            &painter, offset,
            inBlock ? caret - block.position() : layout.preeditAreaPosition() - (caret + 2),
            cursorWidth());
      }
    }
    offset.ry() += bounds.height();
  }
}

void NativeMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  FollowPlainView(false);
}

void NativeMemo::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  FollowPlainView(false);
}

int NativeMemo::ToolkitHit(QPoint at) const {
  // The toolkit rounds the point moved by its view; cursorForPosition drops the fraction.
  const double offset = -contentOffset().y();
  const int y = qRound(at.y() + offset);
  const double shown = y - offset;
  return cursorForPosition({at.x(), int(y >= 0 ? std::ceil(shown) : std::floor(shown))}).position();
}

void NativeMemo::AsShownByPlainBox(QMouseEvent* event,
                                   const std::function<void(QMouseEvent*)>& handle) {
  const auto [plainEdge, boxEdge] = TopEdges();
  // The toolkit takes the point in whole pixels, and in whole pixels again once moved by its
  // view: where a plain box's view has it, the box's is to have it in the same line.
  const QPoint at = event->position().toPoint();
  const int row = qRound(at.y() + plainEdge);  // below the top line's top
  int y = row - qRound(boxEdge);
  // Both round halves away from zero, so the rest of a pixel may carry the sum a pixel on.
  while (qRound(y + boxEdge) > row) --y;
  while (qRound(y + boxEdge) < row) ++y;
  const QPointF moved(at.x(), y);
  QMouseEvent shifted(event->type(), moved, event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
  shifted.setTimestamp(event->timestamp());
  QMouseEvent* taken = plainEdge == boxEdge ? event : &shifted;
  // Where the toolkit put the caret at the point, a plain box may put it elsewhere: in the
  // line's closing blanks, or in another line above the top block. Only the left button
  // places the caret, and a double click selects.
  const bool places = (event->button() == Qt::LeftButton || (event->buttons() & Qt::LeftButton)) &&
                      event->type() != QEvent::MouseButtonDblClick;
  const QTextCursor before = textCursor();
  const int hit = places ? ToolkitHit(taken->position().toPoint()) : -1;
  const bool composing = !before.block().layout()->preeditAreaText().isEmpty();
  const int above =
      places && !composing ? memo_plain_hit::AboveTopBlock(m_plainView, at).value_or(hit) : hit;
  handle(taken);
  event->setAccepted(taken->isAccepted());
  if (!places) return;
  QTextCursor after = textCursor();
  if (KeptForDrag(*event, before, after) || after.position() != hit) return;
  const bool moves = above != hit;
  if (moves) {
    const bool extends =
        event->type() != QEvent::MouseButtonPress || (event->modifiers() & Qt::ShiftModifier);
    after.setPosition(above, extends ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  }
  // A press with Shift alone extends the selection, though the toolkit's hit may have come
  // back to its anchor; the release of a press that began no drag puts the caret down.
  const bool shiftPress =
      event->type() == QEvent::MouseButtonPress && event->modifiers() == Qt::ShiftModifier;
  const QTextCursor::MoveMode mode =
      shiftPress || after.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  if (moves || memo_plain_hit::Place(after, taken->position().x(), mode)) setTextCursor(after);
}

void NativeMemo::mousePressEvent(QMouseEvent* event) {
  const QTextCursor before = textCursor();
  AsShownByPlainBox(event, [this](QMouseEvent* e) { QPlainTextEdit::mousePressEvent(e); });
  FollowPlainView(event->button() == Qt::LeftButton && !KeptForDrag(*event, before, textCursor()));
}

void NativeMemo::mouseMoveEvent(QMouseEvent* event) {
  AsShownByPlainBox(event, [this](QMouseEvent* e) { QPlainTextEdit::mouseMoveEvent(e); });
  FollowPlainView(false);
}

void NativeMemo::mouseReleaseEvent(QMouseEvent* event) {
  AsShownByPlainBox(event, [this](QMouseEvent* e) { QPlainTextEdit::mouseReleaseEvent(e); });
  FollowPlainView(false);
}

void NativeMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  AsShownByPlainBox(event, [this](QMouseEvent* e) { QPlainTextEdit::mouseDoubleClickEvent(e); });
  FollowPlainView(false);
}
