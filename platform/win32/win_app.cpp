// The application object on Windows: the UTF-16 command line, the common controls, and the
// message loop for a program whose window is not modal.

#include "platform/win_app.h"

#include "platform/app_arguments.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/sdk.h"
#include "platform/win32/text.h"
#include "runtime/program_start.h"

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
  SetAppArguments(rt::ProgramArguments(argc, argv));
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
  return AppExitStatus(status, exitStatus);
}
