#pragma once
// Window test support: the platform's application with the program's resources, the main
// window shown offscreen, its controls found as a person sees them, and message boxes and
// file dialogs answered by the test.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/modal.h"
#include "platform/qt/controls/native_dialog.h"
#include "platform/qt/controls/native_edit.h"
#include "platform/qt/controls/native_group_box.h"
#include "platform/qt/controls/native_memo.h"
#include "platform/qt/controls/native_progress.h"
#include "platform/qt/controls/native_spin.h"
#include "platform/qt/controls/native_static.h"
#include "platform/qt/handles.h"
#include "platform/qt/message_loop.h"
#include "res/resource.h"
#include "ui/planner_dlg.h"

// Message boxes and file dialogs answered from queues; every request is recorded.
class ScriptedModals : public ModalServices {
 public:
  struct Box {
    std::string text, caption;
    UINT type;
  };
  std::deque<int> boxAnswers;                      // IDOK when empty
  std::deque<std::optional<std::string>> paths;    // cancelled when empty
  std::vector<Box> boxes;
  std::vector<FileDialogRequest> dialogs;
  QWidget* focusDuringModal = reinterpret_cast<QWidget*>(1);

  int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override;
  bool FileDialog(CWnd* owner, const FileDialogRequest& request, std::string& path) override;
};

// The main window, shown and active, with the scripted dialogs installed; started with
// `commandLineFile` as the command line's file when one is given.
class PlannerWindow {
 public:
  explicit PlannerWindow(const std::string& commandLineFile = {});
  ~PlannerWindow();

  CPlannerDlg dlg;
  ScriptedModals modals;

  NativeDialog* Window() const;
  NativeEdit* Edit(int skill) const;
  NativeSpin* Spin(int skill) const;
  NativeProgress* Gauge(int skill) const;
  NativeMemo* Memo() const;
  QString Total() const;  // the total label's text
  NativeStatic* Label(const char* text) const;  // the static text with these words, if any
  QWidget* Item(int id) const;

  // Puts the focus in skill's box, replaces its text by typing, and leaves the focus there.
  void Type(int skill, const QString& text);
  // A left click at pixel column x of skill's gauge, then the queued messages.
  void ClickGauge(int skill, int x);
  // A press, release or click where a person would make it: at a point of `widget`, delivered
  // through the window to whatever stands there (or nothing, for labels and frames).
  void PressAt(QWidget* widget, QPoint at);
  void ReleaseAt(QWidget* widget, QPoint at);
  void ClickAt(QWidget* widget, QPoint at);
  // Chooses a menu command as the menu would, after the menu took and gave back the focus.
  void ChooseMenuCommand(unsigned id);
  float Value(int skill) const { return dlg.Build().Value(skill); }
};

// The total label's text for the sum `sum` within the cap.
inline QString TotalText(const char* sum) { return QString::fromUtf8(sum) + QStringLiteral("\t/ 850.0"); }

// Files dragged from a file manager (as a file list and as text) and dropped at `at`, in the
// window's pixels. The drag is delivered as the toolkit delivers one from outside: to the
// widget under the pointer, or the nearest one above it that takes drops, and the drop to the
// widget that took the drag. True when the drag was taken and dropped; the queued messages
// have run.
bool DropFilesAt(QWidget* window, QPoint at, const QList<QByteArray>& paths);

// Runs the test object inside the platform's application.
#define TW_TEST_MAIN(TestObject)                                         \
  int main(int argc, char** argv) {                                      \
    auto app = CreatePlatformApplication(argc, argv);                    \
    RegisterResources();                                                 \
    TestObject test;                                                     \
    return QTest::qExec(&test, argc, argv);                              \
  }
