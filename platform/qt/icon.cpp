/*
 * Makes icons from resource images and SVG pictures. The engine behind a QIcon answers a request
 * for a size from its own images first, then from what it has already drawn, and otherwise draws
 * the picture or scales the nearest image. LoadIcon makes a new engine per call, while AfxLoadIcon
 * keeps one icon per id for the life of the program.
 */
#include "platform/qt/icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

#include "platform/icon_handle.h"
#include "platform/qt/handles.h"
#include "platform/resources.h"

namespace {
// The standard 16-colour palette, indexed by the letters '0'-'9' and 'a'-'f'.
constexpr QRgb kPalette[16] = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
// The sizes a picture is installed at for the desktop, besides the icon's own images.
constexpr int kPictureSizes[] = {48, 256};

// The number of rows sets both sides of the square. Pixels beyond a short row stay transparent,
// and those past the side are ignored. The letter 'c' gives index 12, which is blue.
QImage ImageFromRows(const std::vector<std::string>& rows) {
  const int size = static_cast<int>(rows.size());
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size && x < static_cast<int>(rows[y].size()); ++x) {
      const char c = rows[y][x];
      int index = -1;
      if (c >= '0' && c <= '9') index = c - '0';
      if (c >= 'a' && c <= 'f') index = c - 'a' + 10;
      if (index >= 0) image.setPixel(x, y, kPalette[index]);  // anything else is transparent
    }
  }
  return image;
}

// An icon resource: its images where it has them, its picture drawn at any other size. What
// was drawn is kept, as the desktop asks each window for the same sizes.
class ResourceIconEngine : public QIconEngine {
 public:
  explicit ResourceIconEngine(int id) : m_id(id) {
    if (const auto* images = resources::FindIcon(id)) {
      for (const auto& rows : *images) {
        const QImage image = ImageFromRows(rows);
        m_images.emplace(image.width(), image);
      }
    }
  }

  QIconEngine* clone() const override { return new ResourceIconEngine(m_id); }
  QString key() const override { return QStringLiteral("tw_resource_icon"); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& [size, image] : m_images) sizes << QSize(size, size);
    if (!Picture().isEmpty()) {
      // With images of 16, 32 and 48 and a picture, the sizes are 16, 32, 48 and 256.
      for (int size : kPictureSizes) {
        if (!m_images.count(size)) sizes << QSize(size, size);
      }
    }
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // The engine draws at the side asked for, so the largest square that fits is promised, not the
    // nearest stored size.
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    return QPixmap::fromImage(Image(side));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The pixmap is made in device pixels to stay sharp: a 16-pixel rectangle at ratio 2 asks for
    // 32.
    const QSize device = rect.size() * ratio;
    painter->drawPixmap(rect, pixmap(device, mode, state));
  }

 private:
  // The reference stays good while the engine lives, as map nodes don't move and nothing is
  // erased. With neither picture nor images, a null image is kept and returned.
  const QImage& Image(int side) {
    if (auto it = m_images.find(side); it != m_images.end()) return it->second;
    auto drawn = m_drawn.find(side);
    if (drawn != m_drawn.end()) return drawn->second;
    QImage image;
    if (const QString picture = Picture(); !picture.isEmpty()) {
      image = DrawPicture(picture, side);
    } else if (!m_images.empty()) {
      // With images of 16 and 32, side 24 takes the 32; side 64 is past the end and steps back to
      // 32.
      auto nearest = m_images.lower_bound(side);
      if (nearest == m_images.end()) --nearest;
      image = nearest->second.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_drawn.emplace(side, image).first->second;
  }

  // Looked up when needed: the picture may be registered after the images.
  QString Picture() const { return QString::fromStdString(resources::FindIconPicture(m_id)); }

  int m_id;
  std::map<int, QImage> m_images;  // by size
  std::map<int, QImage> m_drawn;
};
}  // namespace

QImage DrawPicture(const QString& file, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(file);
  // A picture that can't be read gives a null image, not a blank one.
  if (!renderer.isValid()) return {};
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  return image;
}

QIcon LoadIcon(int id) { return QIcon(new ResourceIconEngine(id)); }

QPixmap IconPixmap(int id, int size) { return LoadIcon(id).pixmap(size, size); }

void UseAsApplicationIcon(int id) {
  // Without a GUI application nothing is set.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setWindowIcon(LoadIcon(id));
}

HICON AfxLoadIcon(int id) {
  static std::map<int, QIcon> loaded;
  auto it = loaded.find(id);
  if (it == loaded.end()) it = loaded.emplace(id, LoadIcon(id)).first;
  // The handle points into the map, so it stays valid and the caller must not delete it; the same
  // id gives the same handle.
  return HiconOf(&it->second);
}
