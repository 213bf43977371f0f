#include "platform/focus_filters.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/native_controls.h"

namespace {
constexpr const char* kCommittedProperty = "tw_committed";
}

void KillFocusNotifier::MarkCommitted(QObject* box) { box->setProperty(kCommittedProperty, true); }

bool KillFocusNotifier::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) break;
      const bool committed = watched->property(kCommittedProperty).toBool();
      watched->setProperty(kCommittedProperty, false);
      if (!committed) NotifyParent(static_cast<QWidget*>(watched), EN_KILLFOCUS);
      break;
    }
    case QEvent::FocusIn:
      watched->setProperty(kCommittedProperty, false);
      break;
    default:
      break;
  }
  return false;
}

bool SpinArrowKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Up) {
    m_spin->Step(+1);
    return true;
  }
  if (key == Qt::Key_Down) {
    m_spin->Step(-1);
    return true;
  }
  return false;
}
