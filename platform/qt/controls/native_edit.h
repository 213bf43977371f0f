#pragma once
// The single-line edit box of a dialog, realised with a line edit.

#include <QLineEdit>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Single-line edit box: EN_CHANGE on every change of its text, EN_KILLFOCUS when it loses
// the focus to anything but an opening menu. Its text keeps a narrow margin from the edge on
// either side, taken from its font; a text a little too wide for the box is drawn condensed
// so that it still shows whole.
class NativeEdit : public QLineEdit, public NativeWindow {
  Q_OBJECT
 public:
  NativeEdit(QWidget* parent, const ControlTemplate& t);
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Edge() const { return m_plainBorder ? 2 : 1; }
  void UseFontMargins();
  void FitText();
  bool m_plainBorder;  // WS_BORDER: a plain line around the sunken edge
  int m_margin = 0;    // between the edge and the text, on either side
  bool m_fitting = false;
};
