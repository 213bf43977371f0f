// Save As and the text export through the system's real save dialog under wine, answered by
// keys: its file types, the default extension, the question before a file is replaced.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "io/build_file.h"
#include "io/text_export.h"
#include "model/skill_catalogue.h"
#include "res/resource.h"
#include "tests/win32/window_driver.h"

namespace {

const model::SkillInfo& kFirst = model::Skill(1);
constexpr int kFileTypes = 0x470;  // the dialog's file type box (cmb1)

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

// The file types the dialog offers, and which is chosen.
std::vector<std::string> FileTypes(HWND dialog, int* chosen) {
  HWND box = ::GetDlgItem(dialog, kFileTypes);
  std::vector<std::string> types;
  const auto count = ::SendMessageW(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    types.push_back(Utf8(text));
  }
  *chosen = static_cast<int>(::SendMessageW(box, CB_GETCURSEL, 0, 0));
  return types;
}

// What the window holds: skill 1 typed as 52.3, the memo "メモ 1".
model::SkillBuild EnterBuild(const PlannerWindow& w) {
  w.ReplaceText(w.Item(kFirst.editId), L"523");
  w.ClickCentre(w.Item(IDC_MEMO));
  w.Type(L"メモ 1");
  w.Key(VK_TAB);
  model::SkillBuild build;
  build.Value(1) = 52.3f;
  build.m_strMemo = "\x83\x81\x83\x82 1";  // in code page 932
  return build;
}

struct SaveCase {
  const char* name;
  FileMenuItem menuItem;
  std::vector<std::string> fileTypes;
  const wchar_t* typed;    // without an extension
  const wchar_t* written;  // the name the default extension gives
  std::string (*expected)(const model::SkillBuild&, const std::wstring& scratch);
};

std::string BuildFileBytes(const model::SkillBuild& build, const std::wstring& scratch) {
  const std::wstring reference = scratch + L"reference.moe";
  io::SaveBuildFile(Utf8(reference), build);
  return FileBytes(reference);
}

std::string ExportBytes(const model::SkillBuild& build, const std::wstring& scratch) {
  const std::wstring reference = scratch + L"reference.txt";
  io::ExportBuildText(Utf8(reference), build);
  return FileBytes(reference);
}

const SaveCase kSaveCases[] = {
    {"Save As",
     FileMenuItem::kSaveAs,
     {"MoEスキル構成ファイル(*.moe)", "すべてのファイル(*.*)"},
     L"named",
     L"named.moe",
     BuildFileBytes},
    {"export",
     FileMenuItem::kExport,
     {"MoEスキル構成ファイル（テキスト形式）(*.txt)", "すべてのファイル(*.*)"},
     L"listing",
     L"listing.txt",
     ExportBytes},
};

// The question before a file is replaced, answered with `button`; the save dialog stays for No.
void AnswerReplaceQuestion(const PlannerWindow& w, HWND dialog, int button) {
  HWND question = w.WaitForDialog(dialog);
  ASSERT_NE(question, nullptr) << "no question before replacing";
  HWND answer = ::GetDlgItem(question, button);
  ASSERT_NE(answer, nullptr);
  // The box takes its place once shown: the click waits until it stands still in front.
  RECT last{};
  ASSERT_TRUE(Eventually([&] {
    RECT now{};
    ::GetWindowRect(answer, &now);
    const bool still = ::EqualRect(&now, &last) && ::GetForegroundWindow() == question;
    last = now;
    if (!still) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return still;
  })) << "the question does not come to the front";
  w.ClickCentre(answer);
  ASSERT_TRUE(Eventually([&] { return !::IsWindow(question); }));
}

// The same name again through the save dialog of `item`, and the question before the file is
// replaced answered with `button`; `dialog` is the save dialog, which stays for No.
void SaveOver(const PlannerWindow& w, FileMenuItem item, const std::wstring& file, int button,
              HWND* dialog) {
  w.ChooseFileMenuItem(item);
  *dialog = w.WaitForDialog();
  ASSERT_NE(*dialog, nullptr) << "no save dialog";
  w.EnterFileName(file);
  AnswerReplaceQuestion(w, *dialog, button);
}

}  // namespace

// Each save dialog offers its file types, the first chosen; a name typed without an extension
// gets the dialog's default one and is written with what the window holds; the same name again
// asks before the file is replaced: No goes back to the dialog and Escape then writes nothing,
// Yes replaces it.
TEST(PlannerWindowSaveDialogs, TypesExtensionAndReplaceQuestion) {
  const std::wstring scratch = ScratchFolder();
  for (const SaveCase& c : kSaveCases) {
    const std::wstring file = scratch + c.written;
    ::DeleteFileW(file.c_str());
    PlannerWindow w;
    ASSERT_NE(w.Main(), nullptr) << c.name;
    const model::SkillBuild build = EnterBuild(w);

    w.ChooseFileMenuItem(c.menuItem);
    HWND dialog = w.WaitForDialog();
    ASSERT_NE(dialog, nullptr) << c.name << ": no save dialog";
    int chosen = -1;
    EXPECT_EQ(FileTypes(dialog, &chosen), c.fileTypes) << c.name;
    EXPECT_EQ(chosen, 0) << c.name;
    w.EnterFileName(scratch + c.typed);
    ASSERT_TRUE(Eventually([&] { return !::IsWindow(dialog); })) << c.name;
    const std::string expected = c.expected(build, scratch);
    EXPECT_TRUE(Eventually([&] { return FileBytes(file) == expected; })) << c.name << " wrote:\n"
                                                                         << FileBytes(file);

    const std::string old = "old bytes\r\n";
    WriteBytes(file, old);
    ASSERT_NO_FATAL_FAILURE(SaveOver(w, c.menuItem, file, IDNO, &dialog)) << c.name;
    ASSERT_TRUE(::IsWindow(dialog)) << c.name << ": No closed the save dialog";
    ::SetForegroundWindow(dialog);
    w.Key(VK_ESCAPE);
    ASSERT_TRUE(Eventually([&] { return !::IsWindow(dialog); })) << c.name;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(FileBytes(file), old) << c.name << ": written after No";

    ASSERT_NO_FATAL_FAILURE(SaveOver(w, c.menuItem, file, IDYES, &dialog)) << c.name;
    EXPECT_TRUE(Eventually([&] { return !::IsWindow(dialog); }))
        << c.name << ": Yes left the save dialog open";
    EXPECT_TRUE(Eventually([&] { return FileBytes(file) == expected; }))
        << c.name << " after Yes:\n"
        << FileBytes(file);
  }
}
