#pragma once
// The window procedure side of a native control: what the platform's own control does
// with a message nobody else handled, and the parts of a dialog its window object asks for.

#include <string>

#include "platform/win_api.h"

class QWidget;

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual std::string Text() const { return {}; }
  virtual void SetText(const std::string&) {}

  // The control with dialog id `id`, when this window is a dialog that holds one.
  virtual QWidget* Item(int) const { return nullptr; }
  // The widget that the window's controls stand on; nullptr when it is the window itself.
  virtual QWidget* Client() const { return nullptr; }

  int ControlId() const { return m_id; }
  void SetControlId(int id) { m_id = id; }

  static NativeWindow* Of(QWidget* widget);

 private:
  int m_id = -1;
};
