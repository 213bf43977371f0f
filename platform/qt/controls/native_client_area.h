#pragma once
// The client area of a dialog, the widget its controls stand on.

#include <QWidget>

// The client area: takes the presses that no control takes, and the right-button release.
class NativeClientArea : public QWidget {
  Q_OBJECT
 public:
  explicit NativeClientArea(QWidget* parent) : QWidget(parent) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
