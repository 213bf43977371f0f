// The reference program of the start-up benchmark: the bare window, shown.

#include <QApplication>
#include <QStyleFactory>

#include "reference_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The same style as the planner's platform sets, so that both draw the same way.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  ReferenceWindow window;
  window.show();
  return QApplication::exec();
}
