// The main window's message map: one handler per message and control id, the 120 skill
// bindings and the 75 title commands generated from their tables.

#include "model/skill_catalogue.h"
#include "model/title_presets.h"
#include "res/resource.h"
#include "ui/planner_dlg.h"

std::uint64_t CPlannerDlg::MessageKey(UINT message, UINT code, UINT id) {
  return (static_cast<std::uint64_t>(message) << 48) | (static_cast<std::uint64_t>(code) << 32) | id;
}

void CPlannerDlg::BuildMessageMap() {
  auto on = [this](UINT message, Handler handler) { m_messageMap[MessageKey(message, 0, 0)] = std::move(handler); };
  auto onCommand = [this](UINT code, UINT id, std::function<void()> handler) {
    m_messageMap[MessageKey(WM_COMMAND, code, id)] = [handler = std::move(handler)](WPARAM, LPARAM) { handler(); };
  };

  on(WM_SYSCOMMAND, [this](WPARAM w, LPARAM l) { OnSysCommand(static_cast<UINT>(w), l); });
  on(WM_DROPFILES, [this](WPARAM w, LPARAM) { OnDropFiles(reinterpret_cast<HDROP>(w)); });
  on(WM_RBUTTONUP, [this](WPARAM w, LPARAM l) {
    const auto packed = static_cast<std::uintptr_t>(l);
    OnRButtonUp(static_cast<UINT>(w), POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))});
  });

  for (const model::SkillInfo& s : model::kSkills) {
    const auto i = static_cast<std::size_t>(s.number - 1);
    const int edit = s.editId;
    const int number = s.number;
    onCommand(EN_CHANGE, static_cast<UINT>(edit), [this, i, edit] { OnSkillEditChange(m_gauges[i], edit); });
    onCommand(EN_KILLFOCUS, static_cast<UINT>(edit),
              [this, i, edit, number] { OnSkillEditKillFocus(m_build.Value(number), edit, m_spins[i]); });
  }
  onCommand(EN_KILLFOCUS, IDC_MEMO, [this] { OnMemoKillFocus(); });

  onCommand(0, ID_FILE_NEW_BUILD, [this] { OnNewBuild(); });
  onCommand(0, ID_FILE_OPEN_BUILD, [this] { OnOpenBuild(); });
  onCommand(0, ID_FILE_SAVE_AS_BUILD, [this] { OnSaveBuildAs(); });
  onCommand(0, ID_FILE_SAVE_BUILD, [this] { OnSaveBuild(); });
  onCommand(0, ID_FILE_EXIT, [this] { OnExit(); });
  onCommand(0, ID_FILE_EXPORT_TEXT, [this] { ExportText(); });
  onCommand(0, static_cast<UINT>(model::kAntidoteCommandId), [this] { OnAntidote(); });

  // A family without skills stands in the menu with no handler behind its titles.
  for (const model::TitleFamily& family : model::kTitleFamilies) {
    if (!family.HasSkills()) continue;
    for (int tier = 0; tier < model::kTierCount; ++tier) {
      const float level = model::kTierLevels[static_cast<std::size_t>(tier)];
      const auto id = static_cast<UINT>(family.titles[static_cast<std::size_t>(tier)].commandId);
      onCommand(0, id, [this, &family, level] { ApplyTitlePreset(family, level); });
    }
  }
}

BOOL CPlannerDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A menu command acts on the build as the user sees it: what is typed in the box with the
  // focus is stored first, as if the box had lost the focus.
  if (message == WM_COMMAND && HIWORD(wParam) == 0 && lParam == 0) CommitFocusedBox();
  const std::uint64_t key = message == WM_COMMAND ? MessageKey(WM_COMMAND, HIWORD(wParam), LOWORD(wParam))
                                                  : MessageKey(message, 0, 0);
  if (auto it = m_messageMap.find(key); it != m_messageMap.end()) {
    it->second(wParam, lParam);
    *result = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}
