#include "platform/win_app.h"

#include <QApplication>
#include <QStringList>
#include <memory>

#include "platform/message_loop.h"

namespace {
CWinApp* g_app = nullptr;
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
  if (!flag && m_strFileName.empty()) m_strFileName = param;
}

void ParseArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const BOOL flag = !a.empty() && a[0] == '-';
    info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == arguments.size());
  }
}

CWinApp::CWinApp(const char*) { g_app = this; }
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  // Qt has already taken its own options (such as -platform) out of the arguments.
  QStringList args = QCoreApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());
  ParseArguments(arguments, info);
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(int argc, char** argv) {
  std::unique_ptr<QApplication> platform = CreatePlatformApplication(argc, argv);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  int status = 0;
  if (app->InitInstance()) status = QApplication::exec();
  const int exitStatus = app->ExitInstance();
  return status ? status : exitStatus;
}
