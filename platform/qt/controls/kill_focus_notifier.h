#pragma once
// The focus behaviour of the platform's edit boxes: EN_KILLFOCUS when a box loses the focus,
// unless its text was committed already.

#include <QObject>

class QWidget;

// Raises EN_KILLFOCUS when the box loses the focus. An opening menu takes the focus only
// for as long as it is open, so that focus-out is not a loss of the focus.
class KillFocusNotifier : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Whether the box's text was just committed, so that the next loss of the focus need not
// commit it again. Any new text in the box, and the focus coming or going, clear the mark.
void MarkCommitted(QWidget* box, bool committed);
bool IsCommitted(const QWidget* box);
