#include "platform/qt/native_window.h"

#include <QWidget>

LRESULT NativeWindow::NativeProc(UINT, WPARAM, LPARAM) { return 0; }

NativeWindow* NativeWindow::Of(QWidget* widget) { return dynamic_cast<NativeWindow*>(widget); }
