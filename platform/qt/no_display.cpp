#include "platform/qt/no_display.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

std::string g_program;
std::vector<HeldMessage> g_held;

std::string BaseName(const char* path) {
  const std::string p = path && *path ? path : "tarnwick2";
  const std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    g_held.push_back({type, QByteArray(context.category), text});
    return;
  }
  const std::string line =
      g_program + ": no display to open the window on; to run without one, set QT_QPA_PLATFORM=offscreen\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

ExitWithoutDisplay::ExitWithoutDisplay(const char* programPath) {
  g_program = BaseName(programPath);
  g_held.clear();
  m_previous = qInstallMessageHandler(HoldOrExit);
}

ExitWithoutDisplay::~ExitWithoutDisplay() {
  qInstallMessageHandler(m_previous);
  for (const HeldMessage& m : g_held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? "default" : m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
  g_held.clear();
}
