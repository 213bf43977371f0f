#include "tests/win32/screen_picture.h"

Picture PictureOfBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  picture.pixels.resize(static_cast<std::size_t>(width * height));
  ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), picture.pixels.data(), &info,
              DIB_RGB_COLORS);
  return picture;
}

Picture ScreenPicture(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(memory, old);
  Picture picture = PictureOfBitmap(memory, bitmap, width, height);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return picture;
}

Picture WindowPicture(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return ScreenPicture(r);
}

RECT ClientOnScreen(HWND window) {
  RECT r;
  ::GetClientRect(window, &r);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Ink::Column(int x) const {
  for (int y = 0; y < height; ++y) {
    if (At(x, y)) return true;
  }
  return false;
}

int Ink::ColumnHeight(int x) const {
  int top = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    if (At(x, y)) bottom = y, top = top < 0 ? y : top;
  }
  return top < 0 ? 0 : bottom - top + 1;
}

int Ink::Runs() const {
  int runs = 0;
  for (int x = 0; x < width; ++x) runs += Column(x) && (x == 0 || !Column(x - 1));
  return runs;
}

int Ink::Left() const {
  for (int x = 0; x < width; ++x) {
    if (Column(x)) return x;
  }
  return -1;
}

int Ink::Right() const {
  for (int x = width - 1; x >= 0; --x) {
    if (Column(x)) return x;
  }
  return -1;
}

Ink InkOf(const Picture& picture) {
  Ink ink;
  ink.width = picture.width;
  ink.height = picture.height;
  for (std::uint32_t p : picture.pixels) {
    const int luminance = (((p >> 16) & 0xff) * 3 + ((p >> 8) & 0xff) * 6 + (p & 0xff)) / 10;
    ink.dark.push_back(luminance < 128);
  }
  return ink;
}
