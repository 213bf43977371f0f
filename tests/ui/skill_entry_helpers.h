#pragma once
// What the skill entry tests share: exact texts of floats, clicks on a box and on a spin's
// arrows, and the ways a person steps a spin.

#include <QMetaType>
#include <QString>
#include <QtTest>

#include "tests/support/ui_test_support.h"

// Nine significant digits tell every float apart, so equal texts mean equal values.
inline QString Exactly(float v) { return QString::number(static_cast<double>(v), 'g', 9); }

inline void ClickCentre(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A press on the spin's right (+1) or left (-1) arrow.
inline void ClickSpinArrow(NativeSpin* spin, int direction) {
  const int x = direction > 0 ? spin->width() * 3 / 4 : spin->width() / 4;
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(x, spin->height() / 2));
}

enum class Step { kRightArrow, kLeftArrow, kUpKey, kDownKey };
Q_DECLARE_METATYPE(Step)
