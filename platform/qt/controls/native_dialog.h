#pragma once
// The dialog window of a dialog template: its menu bar, its client area and its controls.

#include <QDialog>
#include <QHash>

#include "platform/qt/native_window.h"
#include "platform/resources.h"

class QMenuBar;

// The dialog window: a menu bar and the client area its controls stand on.
class NativeDialog : public QDialog, public NativeWindow {
  Q_OBJECT
 public:
  NativeDialog(const DialogTemplate& t, int baseX, int baseY);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;

  QWidget* Client() const override { return m_client; }
  QWidget* Item(int id) const override { return m_items.value(id); }
  QMenuBar* MenuBar() const { return m_menuBar; }
  void SetMenuBar(QMenuBar* bar);
  void EndModal(int result);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls(const DialogTemplate& t, int baseX, int baseY);
  QWidget* m_client;
  QMenuBar* m_menuBar = nullptr;
  QHash<int, QWidget*> m_items;
  bool m_ending = false;
};
