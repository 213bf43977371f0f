#pragma once
// The progress bar of a dialog.

#include <QWidget>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Progress bar: a position within a range, drawn as a smooth bar.
class NativeProgress : public QWidget, public NativeWindow {
  Q_OBJECT
 public:
  NativeProgress(QWidget* parent, const ControlTemplate& t);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int Position() const { return m_pos; }
  int Minimum() const { return m_min; }
  int Maximum() const { return m_max; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int m_min = 0, m_max = 100, m_pos = 0;
};
