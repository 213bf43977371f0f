#pragma once
// The static text of a dialog.

#include <QString>
#include <QWidget>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Static text, on one line; tabs in the text are shown as tab stops. The template's widths
// were fitted to the template's own font: where the font in use draws a text wider than its
// rectangle, the control reaches on to the right as far as the text, within its parent, so
// that the text shows whole where it stands.
class NativeStatic : public QWidget, public NativeWindow {
  Q_OBJECT
 public:
  NativeStatic(QWidget* parent, const ControlTemplate& t, int tabStop);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  // The width of the template's rectangle, in pixels; the control is never narrower.
  void SetBoxWidth(int width);

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FitText();
  QString m_text;
  int m_tabStop;
  int m_boxWidth = 0;
};
