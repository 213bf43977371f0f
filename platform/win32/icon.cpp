// Icons made from the program's icon resources: the palette rows of each image become a
// 32-bit colour bitmap with its transparency.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/icon_handle.h"
#include "platform/resources.h"
#include "platform/win32/icon.h"
#include "platform/win32/sdk.h"

namespace {
// The standard 16-colour palette as 0xAARRGGBB, indexed by '0'-'9' and 'a'-'f'.
constexpr std::uint32_t kPalette[16] = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

int PaletteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // transparent
}

HICON IconFromRows(const std::vector<std::string>& rows) {
  const int size = static_cast<int>(rows.size());
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;  // top row first
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int index = x < static_cast<int>(rows[y].size()) ? PaletteIndex(rows[y][x]) : -1;
      pixels[y * size + x] = index < 0 ? 0 : kPalette[index];
    }
  }
  // The alpha channel decides; the mask is only there because an icon must have one.
  HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return icon;
}

int g_applicationIconId = 0;

// The icon of each image of a resource, made once, by the image's side.
const std::map<int, HICON>& ImagesOf(int id) {
  static std::map<int, std::map<int, HICON>> made;
  auto it = made.find(id);
  if (it == made.end()) {
    std::map<int, HICON> bySide;
    if (const auto* images = resources::FindIcon(id)) {
      for (const auto& rows : *images) {
        const int side = static_cast<int>(rows.size());
        if (!bySide.count(side)) bySide.emplace(side, IconFromRows(rows));
      }
    }
    it = made.emplace(id, std::move(bySide)).first;
  }
  return it->second;
}

// The resource of each icon AfxLoadIcon gave.
std::map<HICON, int>& LoadedIds() {
  static std::map<HICON, int> ids;
  return ids;
}
}  // namespace

HICON AfxLoadIcon(int id) {
  // The largest image stands for the icon: the system scales it for the task bar and Alt+Tab;
  // the caption's small icon is the resource's own small image (SmallImageOf).
  const std::map<int, HICON>& images = ImagesOf(id);
  if (images.empty()) return nullptr;
  HICON icon = images.rbegin()->second;
  LoadedIds()[icon] = id;
  return icon;
}

HICON SmallImageOf(HICON icon) {
  auto id = LoadedIds().find(icon);
  if (id == LoadedIds().end()) return icon;
  const std::map<int, HICON>& images = ImagesOf(id->second);
  // The image of the small icon's side, else the nearest larger one, which the system shrinks.
  auto it = images.lower_bound(::GetSystemMetrics(SM_CXSMICON));
  return it == images.end() ? icon : it->second;
}

void UseAsApplicationIcon(int id) { g_applicationIconId = id; }

HICON ApplicationIcon() { return g_applicationIconId ? AfxLoadIcon(g_applicationIconId) : nullptr; }
