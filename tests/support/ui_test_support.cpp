#include "tests/support/ui_test_support.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "ui/current_file.h"

int ScriptedModals::MessageBox(CWnd*, const std::string& text, const std::string& caption, UINT type) {
  focusDuringModal = QApplication::focusWidget();
  boxes.push_back({text, caption, type});
  if (boxAnswers.empty()) return IDOK;
  const int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

bool ScriptedModals::FileDialog(CWnd*, const FileDialogRequest& request, std::string& path) {
  focusDuringModal = QApplication::focusWidget();
  dialogs.push_back(request);
  if (paths.empty()) return false;
  std::optional<std::string> answer = paths.front();
  paths.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

PlannerWindow::PlannerWindow(const std::string& commandLineFile) {
  g_strFilePath = commandLineFile;
  SetModalServices(&modals);
  dlg.Create();
  QVERIFY(QTest::qWaitForWindowActive(Window()));
}

PlannerWindow::~PlannerWindow() {
  dlg.DestroyWindow();
  SetModalServices(nullptr);
  g_strFilePath.clear();
}

NativeDialog* PlannerWindow::Window() const {
  return qobject_cast<NativeDialog*>(WidgetOf(dlg.GetSafeHwnd()));
}
QWidget* PlannerWindow::Item(int id) const { return Window()->Item(id); }
NativeEdit* PlannerWindow::Edit(int skill) const { return qobject_cast<NativeEdit*>(Item(model::Skill(skill).editId)); }
NativeSpin* PlannerWindow::Spin(int skill) const { return qobject_cast<NativeSpin*>(Item(model::Skill(skill).spinId)); }
NativeProgress* PlannerWindow::Gauge(int skill) const {
  return qobject_cast<NativeProgress*>(Item(model::Skill(skill).gaugeId));
}
NativeMemo* PlannerWindow::Memo() const { return qobject_cast<NativeMemo*>(Item(IDC_MEMO)); }
QString PlannerWindow::Total() const {
  return QString::fromStdString(dynamic_cast<NativeWindow*>(Item(IDC_TOTAL))->Text());
}

NativeStatic* PlannerWindow::Label(const char* text) const {
  for (auto* label : Window()->Client()->findChildren<NativeStatic*>()) {
    if (label->Text() == text) return label;
  }
  return nullptr;
}

void PlannerWindow::Type(int skill, const QString& text) {
  NativeEdit* edit = Edit(skill);
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() / 2, edit->height() / 2));
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void PlannerWindow::ClickGauge(int skill, int x) {
  NativeProgress* gauge = Gauge(skill);
  QTest::mouseClick(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(x, gauge->height() / 2));
  QCoreApplication::processEvents();
}

void PlannerWindow::PressAt(QWidget* widget, QPoint at) {
  QTest::mousePress(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(Window(), at));
}
void PlannerWindow::ReleaseAt(QWidget* widget, QPoint at) {
  QTest::mouseRelease(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(Window(), at));
}
void PlannerWindow::ClickAt(QWidget* widget, QPoint at) {
  QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(Window(), at));
}

void PlannerWindow::ChooseMenuCommand(unsigned id) {
  // An opening menu takes the focus with the popup reason and gives it back on closing.
  QWidget* focus = QApplication::focusWidget();
  if (focus) {
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(focus, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(focus, &in);
  }
  for (QAction* action : Window()->MenuBar()->findChildren<QAction*>()) {
    if (action->data().toUInt() == id && !action->menu()) {
      action->trigger();
      QCoreApplication::processEvents();
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no menu item %1").arg(id)));
}

bool DropFilesAt(QWidget* window, QPoint at, const QList<QByteArray>& paths) {
  QByteArray uriList, text;
  for (const QByteArray& path : paths) {
    uriList += "file://" + path.toPercentEncoding("/") + "\r\n";
    text += path + "\n";
  }
  QMimeData mime;
  mime.setData(QStringLiteral("text/uri-list"), uriList);
  mime.setData(QStringLiteral("text/plain"), text);
  QWidget* target = window->childAt(at);
  if (!target) target = window;
  while (!target->isWindow() && !target->acceptDrops()) target = target->parentWidget();
  if (!target->acceptDrops()) return false;
  const QPointF local = target->mapFrom(window, at);
  QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(local.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(local, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}
