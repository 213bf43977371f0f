#pragma once
// The main window: one row per skill (gauge, label, spin, edit box), the total and the memo.
// It owns the build record; the controls are views of it.

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "model/skill_build.h"
#include "model/title_presets.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/drop_files.h"
#include "platform/icon_handle.h"
#include "ui/skill_gauge.h"

class CPlannerDlg : public CDialog {
 public:
  explicit CPlannerDlg(CWnd* pParent = nullptr);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The record, for the window's own tests and tools.
  const model::SkillBuild& Build() const { return m_build; }

  // Skill entry.
  void OnSkillEditChange(CWnd& gauge, int editId);
  void OnSkillEditKillFocus(float& value, int editId, CSpinButtonCtrl& spin);
  void OnMemoKillFocus();
  void ShowSkillValue(float value, int editId, CSpinButtonCtrl& spin);
  void ReadGaugeValue(CWnd& gauge, int editId, float& value);
  void ResetGauge(CWnd* gauge);
  void RecalcTotal();

  // Build files.
  void SaveBuild();
  void LoadBuild();
  void ResetBuild();
  void OnNewBuild();
  void OnOpenBuild();
  void OnSaveBuildAs();
  void OnSaveBuild();
  void OnExit();
  void OnDropFiles(HDROP hDropInfo);
  void ExportText();

  // Presets and menus.
  void ApplyTitlePreset(const model::TitleFamily& family, float level);
  void OnAntidote();
  void OnRButtonUp(UINT flags, POINT point);

  void OnSysCommand(UINT nID, LPARAM lParam);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  using Handler = std::function<void(WPARAM, LPARAM)>;
  static std::uint64_t MessageKey(UINT message, UINT code, UINT id);
  void BuildMessageMap();
  void OnGaugeSet(WPARAM skill, LPARAM position);

  std::array<CSpinButtonCtrl, model::kSkillCount> m_spins;
  std::array<CSkillGauge, model::kSkillCount> m_gauges;
  model::SkillBuild m_build;
  std::string m_strTotal;
  HICON m_hIcon;
  std::unordered_map<std::uint64_t, Handler> m_messageMap;
};
