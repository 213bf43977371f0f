#pragma once
// The native controls of a dialog, realised with Qt widgets. Each keeps the messages,
// notifications and styles that the window code expects of the platform's own controls.

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include "platform/native_window.h"
#include "platform/resources.h"

class QMenuBar;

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

// Multi-line edit box. Its text uses CR LF between lines, as the program stores it.
class NativeMemo : public QPlainTextEdit, public NativeWindow {
  Q_OBJECT
 public:
  NativeMemo(QWidget* parent, const ControlTemplate& t);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  // Every paste, by key, menu or middle button, and every drop comes in here.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Replaces what the file's code page cannot hold in the text just added.
  void KeepStorable(int position, int removed, int added);
  // Wraps anywhere once a line holds a word too long to be wrapped whole in good time.
  void WrapLongWordsAnywhere(int position, int removed, int added);
  void TakePendingSize();
  bool m_unchecked = false;  // the text coming in is the box's own or the program's
};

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

// The dialog window: a menu bar and the client area its controls stand on.
class NativeDialog : public QDialog, public NativeWindow {
  Q_OBJECT
 public:
  NativeDialog(const DialogTemplate& t, int baseX, int baseY);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;

  QWidget* Client() const { return m_client; }
  QWidget* Item(int id) const { return m_items.value(id); }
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

// The client area: takes the presses that no control takes, and the right-button release.
class NativeClientArea : public QWidget {
  Q_OBJECT
 public:
  explicit NativeClientArea(QWidget* parent) : QWidget(parent) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// Pixel geometry of a dialog-unit rectangle.
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, int baseX, int baseY);
