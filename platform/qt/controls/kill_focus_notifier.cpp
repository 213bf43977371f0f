#include "platform/qt/controls/kill_focus_notifier.h"

#include <QFocusEvent>
#include <QWidget>

#include "platform/qt/controls/control_notifications.h"

namespace {
constexpr const char* kCommittedProperty = "tw_committed";
}

void MarkCommitted(QWidget* box, bool committed) {
  box->setProperty(kCommittedProperty, committed);
}

bool IsCommitted(const QWidget* box) { return box->property(kCommittedProperty).toBool(); }

bool KillFocusNotifier::eventFilter(QObject* watched, QEvent* event) {
  auto* box = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) break;
      const bool committed = IsCommitted(box);
      MarkCommitted(box, false);
      if (!committed) NotifyParent(box, EN_KILLFOCUS);
      break;
    }
    case QEvent::FocusIn:
      MarkCommitted(box, false);
      break;
    default:
      break;
  }
  return false;
}
