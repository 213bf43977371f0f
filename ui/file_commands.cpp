// The file commands: which build file is current, and reading and writing it.

#include <new>
#include <utility>

#include "io/build_file.h"
#include "model/skill_catalogue.h"
#include "platform/modal.h"
#include "runtime/code_page.h"
#include "runtime/split_path.h"
#include "res/resource.h"
#include "ui/current_file.h"
#include "ui/messages.h"
#include "ui/planner_dlg.h"
#include "ui/save_report.h"

void CPlannerDlg::SaveBuild() {
  ReportSaveResult(io::SaveBuildFile(g_strFilePath, m_build), kWriteCreateFailed, kWriteFailed,
                   kWriteNotPutBack);
}

void CPlannerDlg::LoadBuild() {
  // The file is read, its memo made text and put in the memo box before anything else
  // changes: memory that runs out on the way means the file cannot be read, and the window
  // stays as it was (the box takes a new text whole or not at all).
  model::SkillBuild loaded;
  loaded.values = m_build.values;
  try {
    if (!io::LoadBuildFile(g_strFilePath, loaded)) {
      AfxMessageBox(kReadOpenFailed, MB_OK, 0);
      return;
    }
    // The record keeps the file's bytes; the box shows them as text, a byte that is no
    // character as "?".
    SetDlgItemText(IDC_MEMO, rt::Cp932ToUtf8(loaded.m_strMemo));
  } catch (const std::bad_alloc&) {
    AfxMessageBox(kReadOpenFailed, MB_OK, 0);
    return;
  }
  m_build = std::move(loaded);
  for (const model::SkillInfo& s : model::kSkills) {
    ShowSkillValue(m_build.Value(s.number), s.editId, m_spins[static_cast<std::size_t>(s.number - 1)]);
  }
  RecalcTotal();
}

void CPlannerDlg::ResetBuild() {
  m_build.values.fill(0.0f);
  for (const model::SkillInfo& s : model::kSkills) {
    CWnd* gauge = GetDlgItem(s.gaugeId);
    ResetGauge(gauge);
    ReadGaugeValue(*gauge, s.editId, m_build.Value(s.number));
  }
  for (const model::SkillInfo& s : model::kSkills) {
    ShowSkillValue(m_build.Value(s.number), s.editId, m_spins[static_cast<std::size_t>(s.number - 1)]);
  }
  m_build.m_strMemo.clear();
  SetDlgItemText(IDC_MEMO, "");
  // A cleared build shows its zero total at once rather than the total of the build it replaced.
  RecalcTotal();
}

void CPlannerDlg::OnNewBuild() { ResetBuild(); }

namespace {
// Runs the file dialog and makes the chosen file the current one. A name the dialog cannot
// give as bytes names no file: the user is told `failed`, and none becomes current, so that
// none is read nor written under a name that is not the chosen one.
bool ChooseCurrentFile(CFileDialog& dialog, const char* failed) {
  if (dialog.DoModal() != IDOK) return false;
  if (dialog.GetPathName().empty()) {
    AfxMessageBox(failed, MB_OK, 0);
    return false;
  }
  g_strFilePath = dialog.GetPathName();
  return true;
}
}  // namespace

void CPlannerDlg::OnOpenBuild() {
  CFileDialog dialog(TRUE, ".moe", nullptr, OFN_FILEMUSTEXIST, kBuildFileFilter, this);
  if (ChooseCurrentFile(dialog, kReadOpenFailed)) LoadBuild();
}

void CPlannerDlg::OnSaveBuildAs() {
  CFileDialog dialog(FALSE, ".moe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     kBuildFileFilter, this);
  if (ChooseCurrentFile(dialog, kWriteCreateFailed)) SaveBuild();
}

void CPlannerDlg::OnSaveBuild() {
  if (!g_strFilePath.empty()) {
    SaveBuild();
  } else {
    OnSaveBuildAs();
  }
}

void CPlannerDlg::OnExit() { OnCancel(); }

// Every dropped file whose last extension is exactly ".moe" is loaded in turn.
void CPlannerDlg::OnDropFiles(HDROP hDropInfo) {
  const UINT count = DragQueryFileCount(hDropInfo);
  for (UINT i = 0; i < count; ++i) {
    const std::string path = DragQueryFile(hDropInfo, i);
    if (rt::SplitPathExtension(path) != ".moe") continue;
    g_strFilePath = path;
    LoadBuild();
  }
  Default();
}
