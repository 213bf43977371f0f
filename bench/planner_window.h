#pragma once
// The real main window, opened in the benchmark's own process on the offscreen platform.

#include <QCoreApplication>
#include <QWidget>

#include "platform/qt/controls/native_dialog.h"
#include "platform/qt/handles.h"
#include "platform/qt/native_window.h"
#include "res/resource.h"
#include "ui/current_file.h"
#include "ui/planner_dlg.h"

class OpenPlannerWindow {
 public:
  OpenPlannerWindow() {
    g_strFilePath.clear();
    dlg.Create();
    QCoreApplication::processEvents();
  }
  ~OpenPlannerWindow() {
    dlg.DestroyWindow();
    g_strFilePath.clear();
  }
  OpenPlannerWindow(const OpenPlannerWindow&) = delete;
  OpenPlannerWindow& operator=(const OpenPlannerWindow&) = delete;

  NativeDialog* Window() const { return qobject_cast<NativeDialog*>(WidgetOf(dlg.GetSafeHwnd())); }
  std::string Total() const { return dynamic_cast<NativeWindow*>(Window()->Item(IDC_TOTAL))->Text(); }

  CPlannerDlg dlg;
};
