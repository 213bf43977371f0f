// The application object on Windows: the UTF-16 command line, the common controls, and the
// message loop for a program whose window is not modal.

#include "platform/win_app.h"

#include "platform/win32/message_loop.h"
#include "platform/win32/sdk.h"
#include "platform/win32/text.h"
#include "runtime/program_start.h"

namespace {
CWinApp* g_app = nullptr;
std::vector<std::string> g_arguments;  // the program's own, after its name
}  // namespace

CWinApp::CWinApp(const char*) { g_app = this; }
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { ParseArguments(g_arguments, info); }

CWinApp* AfxGetApp() { return g_app; }

std::string AfxGetAppName() {
  // The file the process runs, whatever name or link it was started by.
  static const std::string name = [] {
    std::wstring path(32768, L'\0');
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return AppNameOfExecutable(ProgramText(path.data(), n));
  }();
  return name;
}

int AfxWinMain(int argc, char** argv) {
  g_arguments = rt::ProgramArguments(argc, argv);
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  int status = 0;
  if (app->InitInstance()) {
    RunMessageLoop([] { return false; });
    MSG quit;
    if (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      status = static_cast<int>(quit.wParam);
  }
  const int exitStatus = app->ExitInstance();
  return status ? status : exitStatus;
}
