#pragma once
// The window procedure side of a native control: what the platform's own control does
// with a message nobody else handled.

#include <string>

#include "platform/win_types.h"

class QWidget;

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual std::string Text() const { return {}; }
  virtual void SetText(const std::string&) {}

  int ControlId() const { return m_id; }
  void SetControlId(int id) { m_id = id; }

  static NativeWindow* Of(QWidget* widget);

 private:
  int m_id = -1;
};

// Sends a notification to the dialog that holds `control`: WM_COMMAND(id, code).
void NotifyParent(QWidget* control, UINT code);
