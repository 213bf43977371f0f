#include "platform/qt/message_loop.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>

#include "platform/dialog.h"
#include "platform/qt/controls/accessible_controls.h"
#include "platform/qt/handles.h"
#include "platform/qt/no_display.h"
#include "platform/qt/posted_message.h"

namespace {

WPARAM VirtualKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      return (key >= 0x20 && key <= 0x5A) ? static_cast<WPARAM>(key) : 0;
  }
}

CDialog* DialogOf(QWidget* widget) {
  return dynamic_cast<CDialog*>(CWnd::FromHandle(HwndOf(widget->window())));
}

bool InMenuBar(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (qobject_cast<QMenuBar*>(w)) return true;
  }
  return false;
}

// The scroll area whose scroll bars or frame `widget` is part of: these stand outside the
// control's client area, and none when `widget` is within a client area.
QAbstractScrollArea* NonClientPartOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w) return nullptr;
    if (auto* self = qobject_cast<QAbstractScrollArea*>(w)) return self;
  }
  return nullptr;
}

bool IsPress(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

class PlatformApplication : public QApplication {
 public:
  PlatformApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // One call per delivered event (Qt propagates an ignored event to the parents inside
  // this call), so each press reaches the filter exactly once.
  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() == PostedMessageEvent::EventType()) return DeliverPosted(receiver, static_cast<PostedMessageEvent*>(event));
    if (receiver->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(receiver);
      if (IsPress(event)) {
        if (QAbstractScrollArea* control = NonClientPartOf(widget)) return DeliverNonClientPress(control, receiver, event);
      }
      if (Filter(widget, event)) return true;
    }
    return QApplication::notify(receiver, event);
  }

 private:
  static bool Filter(QWidget* widget, QEvent* event) {
    MSG msg;
    switch (event->type()) {
      case QEvent::KeyPress:
        msg.message = WM_KEYDOWN;
        msg.wParam = VirtualKey(static_cast<QKeyEvent*>(event)->key());
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        msg.message = WM_LBUTTONDOWN;
        msg.wParam = MK_LBUTTON;
        msg.lParam = MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y()));
        break;
      }
      default:
        return false;
    }
    // The menu bar runs its own menu loop, outside the window's messages.
    if (InMenuBar(widget)) return false;
    CDialog* dialog = DialogOf(widget);
    if (!dialog) return false;
    msg.hwnd = HwndOf(widget);
    return dialog->PreTranslateMessage(&msg) != FALSE;
  }

  // A press on a scroll bar or frame is a non-client press: it is no WM_LBUTTONDOWN for the
  // window's filter, and it leaves the focus where it is.
  bool DeliverNonClientPress(QAbstractScrollArea* control, QObject* receiver, QEvent* event) {
    const Qt::FocusPolicy policy = control->focusPolicy();
    control->setFocusPolicy(Qt::NoFocus);
    const bool handled = QApplication::notify(receiver, event);
    control->setFocusPolicy(policy);
    return handled;
  }

  static bool DeliverPosted(QObject* receiver, PostedMessageEvent* posted) {
    if (!receiver->isWidgetType()) return true;
    auto* widget = static_cast<QWidget*>(receiver);
    CWnd* target = CWnd::FromHandle(HwndOf(widget));
    MSG msg{HwndOf(widget), posted->message(), posted->wParam(), posted->lParam()};
    if (CDialog* dialog = DialogOf(widget); dialog && dialog->PreTranslateMessage(&msg)) return true;
    if (target) target->WindowProc(msg.message, msg.wParam, msg.lParam);
    return true;
  }
};

}  // namespace

std::unique_ptr<QApplication> CreatePlatformApplication(int& argc, char** argv) {
  const ExitWithoutDisplay noDisplay(argc > 0 ? argv[0] : nullptr);
  auto app = std::make_unique<PlatformApplication>(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QGuiApplication::setDesktopFileName(QStringLiteral(TW_DESKTOP_FILE_NAME));
  // The file dialogs remember the folders last used, as the platform's dialogs do for each
  // program: in a file of this program's own, $XDG_CONFIG_HOME/NAME/QtProject.conf (NAME the
  // program file's, without its extension), rather than in the toolkit's file that every
  // program's dialogs share.
  const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QLatin1Char('/') + QCoreApplication::applicationName();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, own);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, own);
  QAccessible::installFactory(NativeControlAccessible);
  // The program speaks Japanese, and so do the platform's own dialogs and edit-box menus.
  auto* translator = new QTranslator(app.get());
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  return app;
}
