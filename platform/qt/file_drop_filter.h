#pragma once
// Files dropped anywhere on a window that accepts dropped files go to the window, as
// WM_DROPFILES; no control takes them as text.

#include <QObject>

class QWidget;

// One filter for the window and all of its controls. A drag that carries files is taken
// wherever it moves in the window; the drop is posted to the window, so that the drag is
// over before the files are read. Other drags reach the controls as before.
class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  // Installs the filter on `window` and everything in it.
  static void Install(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};
