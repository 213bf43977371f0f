#pragma once
// What the screen shows, read back from it as pixels: a window's or a rectangle's picture, and
// its ink (the dark pixels) to tell glyphs apart by.

#include <windows.h>

#include <cstdint>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // red, green, blue from the third byte down; top row first
  bool operator==(const Picture&) const = default;
};

// The pixels of a bitmap that no device context holds selected.
Picture PictureOfBitmap(HDC dc, HBITMAP bitmap, int width, int height);
// A rectangle of screen pixels.
Picture ScreenPicture(const RECT& screen);
// The window, its frame included, as the screen shows it.
Picture WindowPicture(HWND window);
RECT ClientOnScreen(HWND window);

// Dark pixels of a picture, one flag each.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
  bool Column(int x) const;
  // Rows from the first to the last inked one of column x.
  int ColumnHeight(int x) const;
  // Runs of inked columns: the glyphs of a line of text set apart.
  int Runs() const;
  int Left() const;   // the first inked column, or -1
  int Right() const;  // the last inked column, or -1
};

Ink InkOf(const Picture& picture);
