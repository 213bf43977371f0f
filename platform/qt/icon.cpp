#include "platform/qt/icon.h"

#include <QImage>

#include "platform/resources.h"

namespace {
// The standard 16-colour palette, indexed by the letters '0'-'9' and 'a'-'f'.
constexpr QRgb kPalette[16] = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                               0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                               0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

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
}  // namespace

QIcon LoadIcon(int id) {
  QIcon icon;
  if (const auto* images = resources::FindIcon(id)) {
    for (const auto& rows : *images) icon.addPixmap(QPixmap::fromImage(ImageFromRows(rows)));
  }
  return icon;
}

QPixmap IconPixmap(int id, int size) { return LoadIcon(id).pixmap(size, size); }

#include <map>

#include "platform/icon_handle.h"
#include "platform/qt/handles.h"

HICON AfxLoadIcon(int id) {
  static std::map<int, QIcon> loaded;
  auto it = loaded.find(id);
  if (it == loaded.end()) it = loaded.emplace(id, LoadIcon(id)).first;
  return HiconOf(&it->second);
}
