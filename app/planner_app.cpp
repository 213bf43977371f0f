#include "app/planner_app.h"

#include "res/resource.h"
#include "ui/current_file.h"
#include "ui/planner_dlg.h"

CPlannerApp::CPlannerApp() : CWinApp(nullptr) {}

BOOL CPlannerApp::InitInstance() {
  RegisterResources();

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  g_strFilePath = cmdInfo.m_strFileName;

  CPlannerDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The window has closed; nothing is left to run.
  return FALSE;
}

int CPlannerApp::ExitInstance() { return CWinApp::ExitInstance(); }
