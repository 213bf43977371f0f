// What the planner's window draws under wine, read from the screen: every value and label
// whole in the dialog's font, measured against the same text drawn here in that font.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "io/build_file.h"
#include "model/skill_catalogue.h"
#include "tests/win32/window_driver.h"

namespace {

// Dark pixels of a picture, one flag each.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
  bool Column(int x) const {
    for (int y = 0; y < height; ++y) {
      if (At(x, y)) return true;
    }
    return false;
  }
  // Rows from the first to the last inked one of column x.
  int ColumnHeight(int x) const {
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
      if (At(x, y)) bottom = y, top = top < 0 ? y : top;
    }
    return top < 0 ? 0 : bottom - top + 1;
  }
  // Runs of inked columns: the glyphs of a line of text set apart.
  int Runs() const {
    int runs = 0;
    for (int x = 0; x < width; ++x) runs += Column(x) && (x == 0 || !Column(x - 1));
    return runs;
  }
  int Left() const {
    for (int x = 0; x < width; ++x) {
      if (Column(x)) return x;
    }
    return -1;
  }
  int Right() const {
    for (int x = width - 1; x >= 0; --x) {
      if (Column(x)) return x;
    }
    return -1;
  }
};

Ink InkOfBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Ink ink;
  ink.width = width;
  ink.height = height;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  for (std::uint32_t p : pixels) {
    const int luminance = (((p >> 16) & 0xff) * 3 + ((p >> 8) & 0xff) * 6 + (p & 0xff)) / 10;
    ink.dark.push_back(luminance < 128);
  }
  return ink;
}

// What the screen shows in a rectangle of screen pixels.
Ink ScreenInk(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(memory, old);
  Ink ink = InkOfBitmap(memory, bitmap, width, height);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return ink;
}

// The text drawn here, black on white, in the font the dialog's template names.
Ink ReferenceInk(const std::wstring& text) {
  HDC screen = ::GetDC(nullptr);
  HFONT font =
      ::CreateFontW(-::MulDiv(9, ::GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                    FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, L"ＭＳ Ｐゴシック");
  HDC memory = ::CreateCompatibleDC(screen);
  constexpr int kWidth = 200, kHeight = 30;
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
  HGDIOBJ oldFont = ::SelectObject(memory, font);
  RECT all{0, 0, kWidth, kHeight};
  ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetTextColor(memory, RGB(0, 0, 0));
  ::SetBkMode(memory, TRANSPARENT);
  ::TextOutW(memory, 2, 2, text.c_str(), static_cast<int>(text.size()));
  ::SelectObject(memory, oldFont);
  ::SelectObject(memory, oldBitmap);
  Ink ink = InkOfBitmap(memory, bitmap, kWidth, kHeight);
  ::DeleteObject(bitmap);
  ::DeleteObject(font);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return ink;
}

RECT ClientOnScreen(HWND window) {
  RECT r;
  ::GetClientRect(window, &r);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Repaint(const PlannerWindow& w) {
  ::RedrawWindow(w.Main(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

BOOL CALLBACK FindByText(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<std::pair<std::wstring, HWND>*>(lParam);
  wchar_t text[64] = {};
  ::GetWindowTextW(child, text, 64);
  if (search->first != text) return TRUE;
  search->second = child;
  return FALSE;
}

struct BoxCase {
  int skill;
  float value;
  const char* shown;
};

}  // namespace

// A value box shows its whole value, each glyph apart and none cut at the box's edge: in a
// box of 20 dialog units the font's digits leave "100.0" wider than the box, and the box
// scrolled it to "100." or "00.0". The box with a plain border (skill 38) may have less
// room; "-100.0" needs the margins too.
TEST(PlannerWindowLook, ValueBoxesShowWholeValues) {
  const BoxCase cases[] = {{1, 100.0f, "100.0"},   {2, 88.8f, "88.8"},    {3, 0.0f, "0.0"},
                           {30, 100.0f, "100.0"},  {38, 100.0f, "100.0"}, {40, 8.8f, "8.8"},
                           {5, -100.0f, "-100.0"}, {39, -5.0f, "-5.0"},   {41, 150.0f, "150.0"}};
  model::SkillBuild build;
  for (const BoxCase& c : cases) build.Value(c.skill) = c.value;
  const std::wstring file = ScratchFolder() + L"look.moe";
  ASSERT_EQ(io::SaveBuildFile(Utf8(file), build).kind, io::SaveResult::kOk);
  PlannerWindow w(L"\"" + file + L"\"");
  ASSERT_NE(w.Main(), nullptr);
  // The focus and its selection away from the boxes read.
  w.ClickCentre(w.Item(model::Skill(60).editId));
  Repaint(w);
  for (const BoxCase& c : cases) {
    HWND box = w.Item(model::Skill(c.skill).editId);
    ASSERT_EQ(w.Text(box), c.shown) << c.skill;
    const Ink ink = ScreenInk(ClientOnScreen(box));
    const std::string shown = c.shown;
    if (shown[0] == '-') {
      // The minus may touch the digit after it; it is the flat bar the ink starts with.
      EXPECT_GE(ink.Runs(), static_cast<int>(shown.size()) - 1)
          << c.shown << " in the box of skill " << c.skill;
      EXPECT_LE(ink.ColumnHeight(std::max(0, ink.Left())), 2)
          << c.shown << " lost its minus, skill " << c.skill;
    } else {
      EXPECT_EQ(ink.Runs(), static_cast<int>(shown.size()))
          << c.shown << " in the box of skill " << c.skill;
    }
    EXPECT_GT(ink.Left(), 0) << c.shown << " touches the left edge of the box of skill " << c.skill;
    EXPECT_LT(ink.Right(), ink.width - 1)
        << c.shown << " touches the right edge of the box of skill " << c.skill;
  }
}

// A value typed in place of a shorter one is drawn whole too, and a short one after it again
// in the dialog's own width: the box fits each text it is given.
TEST(PlannerWindowLook, TypedValuesShowWhole) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  HWND box = w.Item(model::Skill(1).editId);
  HWND away = w.Item(model::Skill(60).editId);
  const Ink natural = ReferenceInk(L"8.8");
  for (const wchar_t* typed : {L"100.0", L"8.8", L"1000"}) {
    w.ClickCentre(box);
    w.Key(VK_END);
    for (int i = 0; i < 8; ++i) w.Key(VK_BACK);
    w.Type(typed);
    w.ClickCentre(away);
    const std::string shown = typed == std::wstring(L"8.8") ? "8.8" : "100.0";
    ASSERT_TRUE(Eventually([&] { return w.Text(box) == shown; })) << w.Text(box);
    Repaint(w);
    const Ink ink = ScreenInk(ClientOnScreen(box));
    EXPECT_EQ(ink.Runs(), static_cast<int>(shown.size())) << Utf8(typed);
    EXPECT_GT(ink.Left(), 0) << Utf8(typed);
    if (shown == "8.8") {
      // Back in the dialog's font, not left condensed.
      EXPECT_EQ(ink.Right() - ink.Left(), natural.Right() - natural.Left())
          << "8.8 is drawn condensed";
    }
  }
}

// A label wider in this font than the template's rectangle ("MEMO：", "Total：") reaches on
// into the free space beside it: the full-width colon's ink is drawn where the text runs.
TEST(PlannerWindowLook, LabelsShowTheirWholeText) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  Repaint(w);
  for (const wchar_t* text : {L"MEMO：", L"Total：", L"パフォーマンス", L"呪文抵抗力"}) {
    std::pair<std::wstring, HWND> search{text, nullptr};
    ::EnumChildWindows(w.Main(), FindByText, reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.second, nullptr) << Utf8(text);
    const Ink reference = ReferenceInk(text);
    RECT r;
    ::GetWindowRect(search.second, &r);
    // As far as the text's ink runs in the font, whatever the label's rectangle now is.
    r.right = r.left + reference.Right() + 1;
    const Ink ink = ScreenInk(r);
    EXPECT_EQ(ink.Runs(), reference.Runs()) << Utf8(text);
    EXPECT_EQ(ink.Right() - ink.Left(), reference.Right() - reference.Left())
        << Utf8(text) << " is cut";
  }
}
