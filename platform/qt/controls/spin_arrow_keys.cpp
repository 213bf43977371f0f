/*
 * Turns Up and Down key presses into steps of +1 and -1 and swallows them; other events pass on.
 */
#include "platform/qt/controls/spin_arrow_keys.h"

#include <QKeyEvent>

bool SpinArrowKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Up) {
    m_step(+1);
    return true;
  }
  if (key == Qt::Key_Down) {
    m_step(-1);
    return true;
  }
  return false;
}
