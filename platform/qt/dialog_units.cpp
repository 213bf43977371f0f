#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QStringList>
#include <cstdlib>

QFont DialogFont(const std::string& face, int points) {
  QFont font;
  // "ＭＳ Ｐゴシック" is designed to the same metrics as IPAPGothic; nothing on this system
  // aliases the former name, so the latter is asked for by name, then any CJK font.
  if (face == "ＭＳ Ｐゴシック") {
    font.setFamilies(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
  } else {
    font.setFamilies(QStringList{QString::fromStdString(face)});
  }
  // Points at the 96 dots per inch the template was designed for; Qt's logical pixels
  // keep the same size on a high-dpi screen.
  font.setPixelSize((points * 96 + 36) / 72);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

BaseUnits ComputeBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return BaseUnits{(width / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = std::llabs(denominator) / 2;
  const long long rounded = (product >= 0) == (denominator >= 0) ? product + half : product - half;
  return static_cast<int>(rounded / denominator);
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, int baseX, int baseY) {
  return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8));
}
