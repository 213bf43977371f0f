#pragma once
// The multi-line edit box of a dialog, realised with a plain text edit.

#include <QPlainTextEdit>

#include "platform/native_window.h"
#include "platform/resources.h"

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
