#include "platform/qt/win_app.h"

#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <climits>
#include <memory>

#include "platform/app_arguments.h"
#include "platform/qt/message_loop.h"
#include "runtime/save_target.h"

std::vector<std::string> TakeProgramArguments(int& argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  if (argc > 1) {
    argc = 1;
    argv[1] = nullptr;
  }
  return arguments;
}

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
  SetAppArguments(TakeProgramArguments(argc, argv));
  std::unique_ptr<QApplication> platform = CreatePlatformApplication(argc, argv);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  int status = 0;
  if (app->InitInstance()) status = QApplication::exec();
  const int exitStatus = app->ExitInstance();
  return AppExitStatus(status, exitStatus);
}
