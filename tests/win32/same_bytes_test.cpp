// The key scripts both window systems play (tests/support/key_scripts.h), played on the
// planner's window under wine: each script's Save As and export go to names typed into the
// real file dialog, in a folder the comparison with the Linux window reads
// (same_bytes_as_linux.sh). Each file is also checked against what the window shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "io/build_file.h"
#include "io/text_export.h"
#include "model/value_rules.h"
#include "res/resource.h"
#include "tests/support/key_scripts.h"
#include "tests/win32/window_driver.h"

namespace {

void Play(const PlannerWindow& w, const key_scripts::Step& step) {
  using key_scripts::Act;
  const model::SkillInfo& skill =
      model::Skill(step.act == Act::kPreset || step.act == Act::kMemo ? 1 : step.skill);
  HWND box = w.Item(skill.editId);
  switch (step.act) {
    case Act::kType:
      w.ReplaceText(box, Wide(step.text));
      w.Key(VK_TAB);
      break;
    case Act::kSpin: {
      w.FocusByClick(box);
      HWND spin = w.Item(skill.spinId);
      RECT r;
      ::GetClientRect(spin, &r);
      // The right half of a horizontal spin steps up, the left half down.
      for (int i = 0; i < std::abs(step.amount); ++i)
        w.Click(spin, step.amount > 0 ? r.right * 3 / 4 : r.right / 4, r.bottom / 2);
      w.Key(VK_TAB);
      break;
    }
    case Act::kGauge:
      w.Click(w.Item(skill.gaugeId), step.amount, 3);
      break;
    case Act::kPreset:
      // Popup 1 opens on "アンチドート" and a separator before its families.
      w.Key(step.skill == 1 ? 'P' : 'O', true);
      for (int i = 0; i < step.amount + (step.skill == 1 ? 1 : 0); ++i) w.Key(VK_DOWN);
      w.Key(VK_RIGHT);
      for (int i = 0; i < step.tier; ++i) w.Key(VK_DOWN);
      w.Key(VK_RETURN);
      break;
    case Act::kMemo:
      w.FocusByClick(w.Item(IDC_MEMO));
      w.Type(Wide(step.text));
      break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A File menu item by keys, then the name typed into the file dialog it opens.
bool SaveThroughDialog(const PlannerWindow& w, FileMenuItem item, const std::wstring& file) {
  w.ChooseFileMenuItem(item);
  HWND dialog = w.WaitForDialog();
  if (!dialog) return false;
  w.EnterFileName(file);
  return Eventually([&] { return !::IsWindow(dialog) && !FileBytes(file).empty(); });
}

}  // namespace

TEST(KeyScripts, SaveAndExportWhatTheWindowShows) {
  const std::wstring folder = ScratchFolder() + L"scripts\\";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  for (const key_scripts::Script& script : key_scripts::Scripts()) {
    PlannerWindow w;
    ASSERT_NE(w.Main(), nullptr) << script.name;
    for (const key_scripts::Step& step : script.steps) Play(w, step);
    const std::wstring saved = folder + Wide(script.name) + L".moe";
    const std::wstring exported = folder + Wide(script.name) + L".txt";
    ASSERT_TRUE(SaveThroughDialog(w, FileMenuItem::kSaveAs, saved)) << script.name << ": not saved";
    ASSERT_TRUE(SaveThroughDialog(w, FileMenuItem::kExport, exported))
        << script.name << ": not exported";

    model::SkillBuild build;
    ASSERT_TRUE(io::LoadBuildFile(Utf8(saved), build)) << script.name;
    for (const model::SkillInfo& s : model::kSkills)
      EXPECT_EQ(model::FormatValue(build.Value(s.number)), w.Text(w.Item(s.editId)))
          << script.name << ", skill " << s.number;
    const std::wstring reference = folder + Wide(script.name) + L".reference";
    ASSERT_EQ(io::ExportBuildText(Utf8(reference), build).kind, io::SaveResult::kOk);
    EXPECT_EQ(FileBytes(exported), FileBytes(reference)) << script.name;
    ::DeleteFileW(reference.c_str());
  }
}
