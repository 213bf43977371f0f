// The application object, the same on every system; each realisation starts its platform
// and runs the message loop in AfxWinMain.

#include "platform/win_app.h"

#include <utility>

#include "platform/app_arguments.h"

namespace {
CWinApp* g_app = nullptr;
std::vector<std::string> g_arguments;  // the program's own, after its name
}  // namespace

void SetAppArguments(std::vector<std::string> arguments) { g_arguments = std::move(arguments); }

int AppExitStatus(int loopStatus, int exitInstanceStatus) {
  return loopStatus ? loopStatus : exitInstanceStatus;
}

CWinApp::CWinApp(const char*) { g_app = this; }
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { ParseArguments(g_arguments, info); }

CWinApp* AfxGetApp() { return g_app; }
