#pragma once
// Frame lines one logical pixel wide, drawn whole at any scale.

#include <QColor>
#include <QRect>

class QPainter;

// The outline of `rect`, its outermost pixels in `colour`. Filled rather than stroked, so that
// at twice the scale each line is two of the screen's pixels and stays inside `rect`.
void DrawFrameLines(QPainter& painter, const QRect& rect, const QColor& colour);
