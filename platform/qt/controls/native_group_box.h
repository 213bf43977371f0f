#pragma once
// The group box of a dialog: an etched frame with its caption set into the top line.

#include <QString>
#include <QWidget>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Group box: the frame's top line runs through the middle of the caption's line of text, and
// the caption interrupts it near the left end, so the frame stands half a line below the
// rectangle's top and the caption above the first row inside it.
class NativeGroupBox : public QWidget, public NativeWindow {
  Q_OBJECT
 public:
  NativeGroupBox(QWidget* parent, const ControlTemplate& t);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  QString Caption() const { return m_caption; }
  // The rectangle the frame's lines are drawn on, in the control's own pixels.
  QRect FrameRect() const;

  static constexpr QRgb kShadow = 0xffa0a0a0;     // the etched edge's dark line
  static constexpr QRgb kHighlight = 0xffffffff;  // and its light line, one pixel in

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString m_caption;
};
