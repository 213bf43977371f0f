// What the planner's window draws under wine, read from the screen: every value and label
// whole in the dialog's font, measured against the same text drawn here in that font.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "io/build_file.h"
#include "model/skill_catalogue.h"
#include "tests/win32/screen_picture.h"
#include "tests/win32/window_driver.h"

namespace {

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
  Ink ink = InkOf(PictureOfBitmap(memory, bitmap, kWidth, kHeight));
  ::DeleteObject(bitmap);
  ::DeleteObject(font);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return ink;
}

void Repaint(const PlannerWindow& w) {
  ::RedrawWindow(w.Main(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
    const Ink ink = InkOf(ScreenPicture(ClientOnScreen(box)));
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
    w.ReplaceText(box, typed);
    w.ClickCentre(away);
    const std::string shown = typed == std::wstring(L"8.8") ? "8.8" : "100.0";
    ASSERT_TRUE(Eventually([&] { return w.Text(box) == shown; })) << w.Text(box);
    Repaint(w);
    const Ink ink = InkOf(ScreenPicture(ClientOnScreen(box)));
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
    HWND label = ChildWithText(w.Main(), text);
    ASSERT_NE(label, nullptr) << Utf8(text);
    const Ink reference = ReferenceInk(text);
    RECT r;
    ::GetWindowRect(label, &r);
    // As far as the text's ink runs in the font, whatever the label's rectangle now is.
    r.right = r.left + reference.Right() + 1;
    const Ink ink = InkOf(ScreenPicture(r));
    EXPECT_EQ(ink.Runs(), reference.Runs()) << Utf8(text);
    EXPECT_EQ(ink.Right() - ink.Left(), reference.Right() - reference.Left())
        << Utf8(text) << " is cut";
  }
}
