// The planner's window under wine, driven through the system's input and read back through
// its controls and files.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "io/build_file.h"
#include "io/messages.h"
#include "model/point_total.h"
#include "model/skill_catalogue.h"
#include "model/title_presets.h"
#include "model/value_rules.h"
#include "res/resource.h"
#include "tests/win32/screen_picture.h"
#include "tests/win32/window_driver.h"

namespace {

const model::SkillInfo& kFirst = model::Skill(1);
const model::SkillInfo& kSecond = model::Skill(2);

// Types into a skill's box in place of what it holds, as a person enters a value.
void Replace(const PlannerWindow& w, const model::SkillInfo& s, const std::wstring& typed) {
  w.ReplaceText(w.Item(s.editId), typed);
}

TEST(PlannerWindow, StartsWithItsControls) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr) << "no main window";
  RECT client;
  ::GetClientRect(w.Main(), &client);
  // The template's 301 x 403 dialog units in the dialog's font.
  EXPECT_GT(client.right, 400);
  EXPECT_GT(client.bottom, 500);
  EXPECT_EQ(w.Text(w.Item(kFirst.editId)), "0.0");
}

struct TypedCase {
  const wchar_t* typed;
  const char* shown;
};

// What a typed value becomes when the box loses the focus.
TEST(PlannerWindow, TypedValueCommitsOnFocusLoss) {
  const TypedCase cases[] = {
      {L"523", "52.3"}, {L"45", "45.0"}, {L"99.95", "99.9"}, {L"2000", "100.0"}, {L"abc", "0.0"}};
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  for (const TypedCase& c : cases) {
    Replace(w, kFirst, c.typed);
    HWND edit = w.Item(kFirst.editId);
    // Still typed text until the focus leaves.
    EXPECT_EQ(w.Text(edit), Utf8(c.typed));
    w.Key(VK_TAB);
    EXPECT_TRUE(Eventually([&] { return w.Text(edit) == c.shown; }))
        << Utf8(c.typed) << " shows " << w.Text(edit);
    EXPECT_EQ(w.GaugePos(kFirst.gaugeId),
              model::GaugePositionForValue(model::ReadValueText(c.shown)))
        << Utf8(c.typed);
    model::SkillBuild build;
    build.Value(1) = model::ReadValueText(c.shown);
    EXPECT_EQ(w.Text(w.Item(IDC_TOTAL)), model::FormatTotalText(build)) << Utf8(c.typed);
  }
}

// Enter and Escape do nothing: the window stays, and the typed text is not yet stored.
TEST(PlannerWindow, EnterAndEscapeDoNothing) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  Replace(w, kFirst, L"30");
  w.Key(VK_RETURN);
  w.Key(VK_ESCAPE);
  EXPECT_TRUE(::IsWindowVisible(w.Main()));
  EXPECT_EQ(w.Text(w.Item(kFirst.editId)), "30");
}

// The spin's right arrow steps from the whole number the box shows.
TEST(PlannerWindow, SpinStepsFromTheBoxText) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  Replace(w, kFirst, L"60");
  HWND spin = w.Item(kFirst.spinId);
  RECT r;
  ::GetClientRect(spin, &r);
  w.Click(spin, r.right * 3 / 4, r.bottom / 2);  // the right half steps up
  EXPECT_TRUE(Eventually([&] { return w.SpinPos(kFirst.spinId) == 61; }))
      << w.SpinPos(kFirst.spinId);
  w.Key(VK_TAB);
  EXPECT_TRUE(Eventually([&] { return w.Text(w.Item(kFirst.editId)) == "61.0"; }))
      << w.Text(w.Item(kFirst.editId));
}

// A click on a gauge sets its level, one point a pixel rounded up to 5.0.
TEST(PlannerWindow, GaugeClickSetsTheLevel) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  for (int column : {10, 51, 98}) {
    const int level = model::GaugeLevelForColumn(column);
    w.Click(w.Item(kSecond.gaugeId), column, 3);
    EXPECT_TRUE(Eventually([&] { return w.GaugePos(kSecond.gaugeId) == level; })) << column;
    const std::string shown = model::FormatValue(level * 0.1f);
    EXPECT_TRUE(Eventually([&] { return w.Text(w.Item(kSecond.editId)) == shown; }))
        << column << ": " << w.Text(w.Item(kSecond.editId));
    EXPECT_EQ(w.SpinPos(kSecond.spinId), level / 10);
  }
}

// A file that cannot be read says so in a box captioned with the program's name.
TEST(PlannerWindow, MessageBoxTextAndCaption) {
  const std::wstring missing = ScratchFolder() + L"missing.moe";
  PlannerWindow w(L"\"" + missing + L"\"", false);
  // The box comes before the main window shows: find it by the program's name.
  HWND box = WaitForWindow(w.ProcessId(), L"tarnwick2");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(Utf8(L"tarnwick2"), w.Text(box));
  HWND text = ::GetDlgItem(box, kMessageBoxText);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(w.Text(text), kReadOpenFailed);
  ::SetForegroundWindow(box);
  w.Key(VK_RETURN);
  EXPECT_TRUE(Eventually([&] { return !::IsWindow(box); }));
}

}  // namespace

namespace {

std::wstring CopyToScratch(const char* dataFile, const wchar_t* name) {
  const std::wstring target = ScratchFolder() + name;
  ::CopyFileW(Wide(std::string(TW_TEST_DATA) + "\\" + dataFile).c_str(), target.c_str(), FALSE);
  return target;
}

}  // namespace

// Save writes what the window shows in the build file's bytes, the memo in code page 932,
// as the shared file layer writes it on every system.
TEST(PlannerWindow, SaveWritesTheTypedBuild) {
  const std::wstring file = CopyToScratch("empty_build.moe", L"saved.moe");
  PlannerWindow w(L"\"" + file + L"\"");
  ASSERT_NE(w.Main(), nullptr);
  Replace(w, kFirst, L"523");
  w.Key(VK_TAB);
  Replace(w, kSecond, L"45");
  w.ClickCentre(w.Item(IDC_MEMO));  // leaving the box by a click commits it too
  w.Type(L"日本語メモ");
  // The menu stores what is typed in the box that has the focus before it saves.
  w.ChooseFileMenuItem(FileMenuItem::kSave);

  model::SkillBuild expected;
  expected.Value(1) = 52.3f;
  expected.Value(2) = 45.0f;
  expected.m_strMemo = "\x93\xfa\x96\x7b\x8c\xea\x83\x81\x83\x82";  // 日本語メモ in code page 932
  const std::wstring reference = ScratchFolder() + L"expected.moe";
  ASSERT_EQ(io::SaveBuildFile(Utf8(reference), expected).kind, io::SaveResult::kOk);
  EXPECT_TRUE(Eventually([&] { return FileBytes(file) == FileBytes(reference); }))
      << "saved:\n"
      << FileBytes(file) << "\nexpected:\n"
      << FileBytes(reference);
}

// Open by the real file dialog, answered with keys: the name typed, then Enter.
TEST(PlannerWindow, OpenThroughTheFileDialog) {
  const std::wstring file = CopyToScratch("sample_build.moe", L"opened.moe");
  model::SkillBuild expected;
  ASSERT_TRUE(io::LoadBuildFile(Utf8(file), expected));
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  w.ChooseFileMenuItem(FileMenuItem::kOpen);
  HWND dialog = w.WaitForDialog();
  ASSERT_NE(dialog, nullptr) << "no file dialog";
  w.EnterFileName(file);
  EXPECT_TRUE(Eventually([&] { return !::IsWindow(dialog); }));
  const std::string shown = model::FormatValue(expected.Value(1));
  EXPECT_TRUE(Eventually([&] { return w.Text(w.Item(kFirst.editId)) == shown; }))
      << w.Text(w.Item(kFirst.editId));
  EXPECT_EQ(w.Text(w.Item(IDC_TOTAL)), model::FormatTotalText(expected));
}

namespace {

// A character the font lacks is drawn as an empty box: the ink's outer rows and columns are
// then lines along it. Real glyphs leave gaps there.
bool LooksLikeBoxes(const Ink& ink, int* inked) {
  int left = ink.width, right = -1, top = ink.height, bottom = -1;
  *inked = 0;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (!ink.At(x, y)) continue;
      ++*inked;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  auto rowShare = [&](int y) {
    int n = 0;
    for (int x = left; x <= right; ++x) n += ink.At(x, y);
    return static_cast<double>(n) / (right - left + 1);
  };
  auto columnShare = [&](int x) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) n += ink.At(x, y);
    return static_cast<double>(n) / (bottom - top + 1);
  };
  // Boxes close on all four sides; a glyph with long strokes at top and bottom ("盾") does not.
  return rowShare(top) > 0.6 && rowShare(bottom) > 0.6 && columnShare(left) > 0.8 &&
         columnShare(right) > 0.8;
}

}  // namespace

// The Japanese labels are drawn in a font that has them: ink, not boxes.
TEST(PlannerWindow, JapaneseLabelsAreInk) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  ::RedrawWindow(w.Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (const model::SkillInfo& s : model::kSkills) {
    const int skill = s.number;
    const std::wstring label = Wide(s.label);
    HWND shown = ChildWithText(w.Main(), label);
    ASSERT_NE(shown, nullptr) << skill;
    int inked = 0;
    EXPECT_FALSE(LooksLikeBoxes(InkOf(WindowPicture(shown)), &inked))
        << "skill " << skill << " is drawn as boxes";
    EXPECT_GT(inked, 20) << "skill " << skill << " has no ink";
  }
}

// "アンチドート" clears the build after its question, answered in the system's message box;
// a title of the first family then raises that family's skills to the first tier's level.
TEST(PlannerWindow, AntidoteThenTitlePreset) {
  const std::wstring file = CopyToScratch("sample_build.moe", L"preset.moe");
  PlannerWindow w(L"\"" + file + L"\"");
  ASSERT_NE(w.Main(), nullptr);
  ASSERT_NE(w.Text(w.Item(kFirst.editId)), "0.0") << "the sample build did not load";
  w.Key('P', true);  // the first preset popup opens on "アンチドート"
  w.Key(VK_RETURN);
  HWND question = w.WaitForDialog();
  ASSERT_NE(question, nullptr) << "no question";
  EXPECT_EQ(w.Text(question), "tarnwick2");
  EXPECT_EQ(w.Text(::GetDlgItem(question, kMessageBoxText)), model::kAntidoteQuestion);
  w.Key(VK_RETURN);  // Yes is the default button
  EXPECT_TRUE(Eventually([&] { return !::IsWindow(question); }));
  EXPECT_TRUE(Eventually([&] { return w.Text(w.Item(kFirst.editId)) == "0.0"; }))
      << w.Text(w.Item(kFirst.editId));
  EXPECT_EQ(w.Text(w.Item(IDC_TOTAL)), model::FormatTotalText(model::SkillBuild{}));

  const model::TitleFamily* family = nullptr;
  for (const model::TitleFamily& f : model::kTitleFamilies) {
    if (f.presetPopup == 1 && !family) family = &f;
  }
  ASSERT_NE(family, nullptr);
  w.Key('P', true);
  w.Key(VK_DOWN);   // past the separator to the first family
  w.Key(VK_RIGHT);  // its popup opens on the first tier's title
  w.Key(VK_RETURN);
  const std::string level = model::FormatValue(model::kTierLevels[0]);
  for (int skill : family->Skills()) {
    HWND edit = w.Item(model::Skill(skill).editId);
    EXPECT_TRUE(Eventually([&] { return w.Text(edit) == level; }))
        << "skill " << skill << ": " << w.Text(edit);
  }
}
