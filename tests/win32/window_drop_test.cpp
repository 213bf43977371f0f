// Files dropped on the planner's window under wine through the X server's drag and drop, as a
// file manager drops them: wine turns the drop into WM_DROPFILES for the window.

#include <gtest/gtest.h>

#include <string>

#include "io/build_file.h"
#include "io/messages.h"
#include "model/skill_catalogue.h"
#include "model/value_rules.h"
#include "res/resource.h"
#include "tests/win32/file_drop.h"
#include "tests/win32/window_driver.h"

namespace {

const model::SkillInfo& kFirst = model::Skill(1);

// A build file in the scratch folder whose first skill holds `value` and whose memo is `memo`.
std::wstring WriteBuild(const std::wstring& name, float value, const std::string& memo) {
  const std::wstring path = ScratchFolder() + name;
  model::SkillBuild build;
  build.Value(1) = value;
  build.m_strMemo = memo;
  EXPECT_EQ(io::SaveBuildFile(Utf8(path), build).kind, io::SaveResult::kOk) << Utf8(name);
  return path;
}

bool Shows(const PlannerWindow& w, float value, const std::string& memo) {
  return w.Text(w.Item(kFirst.editId)) == model::FormatValue(value) &&
         w.Text(w.Item(IDC_MEMO)) == memo;
}

}  // namespace

// Wherever on the window a build file is let go of, on a box, a gauge, the memo, a label or
// the window's own background, the window opens it; no box takes the name as text.
TEST(PlannerWindowDrops, BuildFileDroppedAnywhereOpens) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  HWND label = ChildWithText(w.Main(), Wide(kFirst.label));
  ASSERT_NE(label, nullptr);
  struct Place {
    const char* name;
    POINT at;
  };
  const Place places[] = {
      {"edit box", CentreOnScreen(w.Item(kFirst.editId))},
      {"gauge", CentreOnScreen(w.Item(model::Skill(2).gaugeId))},
      {"spin", CentreOnScreen(w.Item(model::Skill(40).spinId))},
      {"memo", CentreOnScreen(w.Item(IDC_MEMO))},
      {"label", CentreOnScreen(label)},
      {"background", BackgroundOnScreen(w.Main())},
  };
  float value = 10.0f;
  for (const Place& place : places) {
    value += 1.5f;
    const std::string memo = std::string("dropped on the ") + place.name;
    const std::wstring file = WriteBuild(Wide(place.name) + L".moe", value, memo);
    ASSERT_EQ(DropFilesAt(place.at, {file}), DropOutcome::kDropped) << place.name;
    EXPECT_TRUE(Eventually([&] { return Shows(w, value, memo); }))
        << place.name << ": skill 1 shows " << w.Text(w.Item(kFirst.editId)) << ", the memo "
        << w.Text(w.Item(IDC_MEMO));
  }
}

// Only the last extension counts, and only exactly ".moe"; a file that is skipped leaves the
// window as it was, without a message.
TEST(PlannerWindowDrops, OnlyTheExactLastExtensionOpens) {
  const std::wstring kLongName = std::wstring(150, L'l') + L".moe";
  struct Case {
    const wchar_t* name;
    bool opens;
  };
  const Case cases[] = {
      {L"plain.moe", true},
      {L"CAPITALS.MOE", false},
      {L"Mixed.Moe", false},
      {L"two.dots.moe", true},
      {L"build.moe.txt", false},
      {L"no_extension", false},
      {L"notes.txt", false},
      // A name that is not ASCII, and one far longer than 99 bytes, both taken whole.
      {L"ビルド案.moe", true},
      {kLongName.c_str(), true},
  };
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  float shown = 0.0f;
  std::string shownMemo;
  float value = 20.0f;
  for (const Case& c : cases) {
    value += 2.5f;
    // The memo is the file's code page 932 bytes: ASCII shows the same in the box.
    const std::string memo = "memo of case " + std::to_string(&c - cases + 1);
    const std::wstring file = WriteBuild(c.name, value, memo);
    ASSERT_EQ(DropFilesAt(BackgroundOnScreen(w.Main()), {file}), DropOutcome::kDropped)
        << Utf8(c.name);
    if (c.opens) {
      shown = value, shownMemo = memo;
      EXPECT_TRUE(Eventually([&] { return Shows(w, shown, shownMemo); }))
          << Utf8(c.name) << " is not opened: " << w.Text(w.Item(kFirst.editId));
    } else {
      // A skipped file shows nothing: what the window showed a moment later still stands.
      EXPECT_FALSE(
          Eventually([&] { return !Shows(w, shown, shownMemo); }, std::chrono::milliseconds(1500)))
          << Utf8(c.name) << " is opened: " << w.Text(w.Item(kFirst.editId));
    }
  }
  EXPECT_EQ(w.WaitForMessageBox(), nullptr) << "a skipped file brought a message";
}

// Several files of one drop are taken in turn: a build file that cannot be read says so, the
// next is still opened and a file of another kind is skipped; the last build file opened is
// the current one, which Save then writes.
TEST(PlannerWindowDrops, SeveralFilesAreTakenInTurn) {
  const std::wstring folder = ScratchFolder() + L"folder.moe";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring first = WriteBuild(L"first.moe", 5.0f, "first");
  const std::wstring notes = WriteBuild(L"notes.txt", 6.0f, "notes");
  const std::wstring second = WriteBuild(L"second.moe", 7.0f, "second");
  const std::string firstBytes = FileBytes(first);
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  ASSERT_EQ(DropFilesAt(CentreOnScreen(w.Item(IDC_MEMO)), {first, folder, notes, second}),
            DropOutcome::kDropped);
  HWND box = w.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "the folder brought no message";
  EXPECT_EQ(w.Text(::GetDlgItem(box, kMessageBoxText)), kReadOpenFailed);
  // The file before the folder is open while its message shows.
  EXPECT_TRUE(Shows(w, 5.0f, "first")) << w.Text(w.Item(kFirst.editId));
  ::SetForegroundWindow(box);
  w.Key(VK_RETURN);
  ASSERT_TRUE(Eventually([&] { return !::IsWindow(box); }));
  EXPECT_TRUE(Eventually([&] { return Shows(w, 7.0f, "second"); }))
      << w.Text(w.Item(kFirst.editId)) << " / " << w.Text(w.Item(IDC_MEMO));

  // Save (the file popup's fifth item) writes the second build file, with what was typed.
  ASSERT_TRUE(w.ReplaceText(w.Item(kFirst.editId), L"77"));
  w.Key(VK_TAB);
  w.ChooseFileMenuItem(FileMenuItem::kSave);
  model::SkillBuild expected;
  expected.Value(1) = 77.0f;
  expected.m_strMemo = "second";
  const std::wstring reference = ScratchFolder() + L"expected-second.moe";
  ASSERT_EQ(io::SaveBuildFile(Utf8(reference), expected).kind, io::SaveResult::kOk);
  EXPECT_TRUE(Eventually([&] { return FileBytes(second) == FileBytes(reference); }))
      << FileBytes(second);
  EXPECT_EQ(FileBytes(first), firstBytes);
}
