#pragma once
// Where a dialog opens on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of a window of `size` centred within the work area and kept within it;
// a window larger than the work area keeps its top-left corner in the work area's, so that
// its caption and menu bar stay on the screen.
QPoint CentredInWorkArea(QSize size, const QRect& workArea);
