// Writes the desktop's icon files with Qt's image writer:
//   tw_icon_render own SIZE OUT.png        the window's own icon image of SIZE pixels, as is
//   tw_icon_render svg IN.svg SIZE OUT.png the vector icon drawn at SIZE pixels
// The small sizes are the window's own pixels, so the desktop shows what the title bar shows;
// larger sizes are drawn from the vector picture rather than enlarged pixels.

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>

#include "platform/qt/icon.h"
#include "res/resource.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "tw_icon_render: %s\n", qPrintable(message));
  return 1;
}

int WriteOwnImage(int size, const QString& out) {
  RegisterResources();
  const QIcon icon = LoadIcon(IDR_MAINFRAME);
  if (!icon.availableSizes().contains(QSize(size, size)))
    return Fail(QStringLiteral("the window's icon has no %1 pixel image").arg(size));
  const QImage image = icon.pixmap(QSize(size, size)).toImage();
  if (image.size() != QSize(size, size)) return Fail(QStringLiteral("the %1 pixel image came out scaled").arg(size));
  return image.save(out, "PNG") ? 0 : Fail(out + QStringLiteral(": cannot write"));
}

// Drawn as the window draws its icon at sizes it has no image of.
int WriteVectorImage(const QString& svg, int size, const QString& out) {
  const QImage image = DrawPicture(svg, size);
  if (image.isNull()) return Fail(svg + QStringLiteral(": not a picture"));
  return image.save(out, "PNG") ? 0 : Fail(out + QStringLiteral(": cannot write"));
}

}  // namespace

int main(int argc, char** argv) {
  // A build machine has no display; pixmaps need a platform all the same.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  bool ok = false;
  if (args.size() == 3 && args[0] == QLatin1String("own")) {
    const int size = args[1].toInt(&ok);
    if (ok && size > 0) return WriteOwnImage(size, args[2]);
  }
  if (args.size() == 4 && args[0] == QLatin1String("svg")) {
    const int size = args[2].toInt(&ok);
    if (ok && size > 0) return WriteVectorImage(args[1], size, args[3]);
  }
  std::fprintf(stderr, "usage: tw_icon_render own SIZE OUT.png | svg IN.svg SIZE OUT.png\n");
  return 2;
}
