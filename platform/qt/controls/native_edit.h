#pragma once
// The single-line edit box of a dialog, realised with a line edit.

#include <QLineEdit>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Single-line edit box: EN_CHANGE on every change of its text, EN_KILLFOCUS when it loses
// the focus to anything but an opening menu.
class NativeEdit : public QLineEdit, public NativeWindow {
  Q_OBJECT
 public:
  NativeEdit(QWidget* parent, const ControlTemplate& t);
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_plainBorder;  // WS_BORDER: a plain line around the sunken edge
};
