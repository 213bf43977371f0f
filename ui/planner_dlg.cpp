#include "ui/planner_dlg.h"
#include "ui/save_report.h"

#include "model/skill_catalogue.h"
#include "res/resource.h"
#include "ui/about_dlg.h"
#include "ui/current_file.h"

CPlannerDlg::CPlannerDlg(CWnd* pParent) : CDialog(IDD_PLANNER_DIALOG, pParent), m_hIcon(AfxLoadIcon(IDR_MAINFRAME)) {
  BuildMessageMap();
}

void CPlannerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (const model::SkillInfo& s : model::kSkills) {
    const auto i = static_cast<std::size_t>(s.number - 1);
    DDX_Control(pDX, s.spinId, m_spins[i]);
    DDX_Control(pDX, s.gaugeId, m_gauges[i]);
    DDX_Text(pDX, s.editId, m_build.Value(s.number));
  }
  DDX_Text(pDX, IDC_MEMO, m_build.m_strMemo);
}

BOOL CPlannerDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // The About item would join the system menu with a caption from the program's string
  // table; the program carries none, so the system menu keeps its standard items.

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  for (int n = 1; n <= model::kSkillCount; ++n) m_gauges[static_cast<std::size_t>(n - 1)].SetIndex(n);

  for (auto& spin : m_spins) {
    spin.SendMessage(UDM_SETRANGE, 0, MAKELPARAM(100, 0));
    spin.SendMessage(UDM_SETPOS, 0, MAKELPARAM(0, 0));
  }

  for (const model::SkillInfo& s : model::kSkills) {
    CWnd* gauge = GetDlgItem(s.gaugeId);
    ResetGauge(gauge);
    ReadGaugeValue(*gauge, s.editId, m_build.Value(s.number));
  }

  ReportRecoveryCopies();
  if (!g_strFilePath.empty()) LoadBuild();
  return TRUE;
}

void CPlannerDlg::OnSysCommand(UINT nID, LPARAM) {
  if ((nID & SC_COMMAND_MASK) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
    return;
  }
  Default();
}
