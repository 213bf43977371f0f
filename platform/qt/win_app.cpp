#include "platform/qt/win_app.h"

#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <climits>
#include <memory>

#include "platform/qt/message_loop.h"
#include "runtime/save_target.h"

namespace {
CWinApp* g_app = nullptr;
std::vector<std::string> g_arguments;  // the program's own, after its name
}  // namespace

std::vector<std::string> TakeProgramArguments(int& argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  if (argc > 1) {
    argc = 1;
    argv[1] = nullptr;
  }
  return arguments;
}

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
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    return AppNameOfExecutable(n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : program_invocation_name);
  }();
  return name;
}

int AfxWinMain(int argc, char** argv) {
  g_arguments = TakeProgramArguments(argc, argv);
  std::unique_ptr<QApplication> platform = CreatePlatformApplication(argc, argv);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  int status = 0;
  if (app->InitInstance()) status = QApplication::exec();
  const int exitStatus = app->ExitInstance();
  return status ? status : exitStatus;
}
