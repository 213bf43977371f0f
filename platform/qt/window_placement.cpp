#include "platform/qt/window_placement.h"

#include <algorithm>

namespace {
// The start of a span of `length` centred within [first, first + room), never before `first`.
int CentredStart(int first, int room, int length) { return first + std::max(0, (room - length) / 2); }
}  // namespace

QPoint CentredInWorkArea(QSize size, const QRect& workArea) {
  return {CentredStart(workArea.left(), workArea.width(), size.width()),
          CentredStart(workArea.top(), workArea.height(), size.height())};
}
