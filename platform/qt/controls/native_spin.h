#pragma once
// The up-down control of a dialog, with its buddy edit box.

#include <QTimer>
#include <QWidget>

#include "platform/qt/controls/native_edit.h"
#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Horizontal up-down control with a buddy edit box that shows its position.
class NativeSpin : public QWidget, public NativeWindow {
  Q_OBJECT
 public:
  NativeSpin(QWidget* parent, const ControlTemplate& t, NativeEdit* buddy);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int Position() const { return m_pos; }
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  // A step of `delta` units from the position that the buddy shows, as an arrow press or an
  // arrow key in the buddy makes.
  void Step(int delta);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void SetPosition(int pos);
  void RepeatHeldArrow();
  NativeEdit* m_buddy;
  DWORD m_style;
  int m_lower = 0, m_upper = 100, m_pos = 0;
  // A held arrow steps again at every tick; its step grows with the time it has been held.
  QTimer* m_repeat;
  int m_heldDirection = 0, m_heldMs = 0;
};
