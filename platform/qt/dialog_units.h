#pragma once
// Dialog units: a template's geometry scales with the dialog font, as the platform computes it.

#include <QFont>
#include <QRect>

struct BaseUnits {
  int x;  // average width of "A"-"Z" and "a"-"z", rounded
  int y;  // the font's height
};

// The dialog font: the face the template names, realised by a font of the same metrics.
QFont DialogFont(const std::string& face, int points);
BaseUnits ComputeBaseUnits(const QFont& font);
int MulDiv(int number, int numerator, int denominator);
// Pixel geometry of a dialog-unit rectangle.
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, int baseX, int baseY);
