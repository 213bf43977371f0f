#pragma once
// The static text of a dialog.

#include <QString>
#include <QWidget>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Static text; tabs in the text are shown as tab stops.
class NativeStatic : public QWidget, public NativeWindow {
  Q_OBJECT
 public:
  NativeStatic(QWidget* parent, const ControlTemplate& t, int tabStop);
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString m_text;
  int m_tabStop;
};
