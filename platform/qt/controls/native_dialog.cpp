#include "platform/qt/controls/native_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "platform/cwnd.h"
#include "platform/qt/controls/native_client_area.h"
#include "platform/qt/controls/native_edit.h"
#include "platform/qt/controls/native_group_box.h"
#include "platform/qt/controls/native_memo.h"
#include "platform/qt/controls/native_progress.h"
#include "platform/qt/controls/native_spin.h"
#include "platform/qt/controls/native_static.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/file_drop_filter.h"
#include "platform/qt/handles.h"
#include "platform/qt/icon.h"

NativeDialog::NativeDialog(const DialogTemplate& t, int baseX, int baseY)
    : QDialog(nullptr), m_client(new NativeClientArea(this)) {
  SetControlId(0);
  // A window with a task bar button of its own is a top-level window to the desktop.
  Qt::WindowFlags flags = ((t.exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint;
  if (t.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (t.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (t.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromStdString(t.caption));
  setSizeGripEnabled(false);
  m_client->setGeometry(DialogUnitsToPixels(0, 0, t.cx, t.cy, baseX, baseY));
  CreateControls(t, baseX, baseY);
  if (t.exStyle & WS_EX_ACCEPTFILES) {
    setAcceptDrops(true);
    FileDropFilter::Install(this);
  }
  setFixedSize(m_client->size());
}

void NativeDialog::SetMenuBar(QMenuBar* bar) {
  m_menuBar = bar;
  bar->setParent(this);
  bar->setNativeMenuBar(false);
  const int height = bar->sizeHint().height();
  bar->setGeometry(0, 0, m_client->width(), height);
  m_client->move(0, height);
  setFixedSize(m_client->width(), m_client->height() + height);
}

void NativeDialog::CreateControls(const DialogTemplate& t, int baseX, int baseY) {
  QWidget* previous = nullptr;  // a spin's automatic buddy is the control created just before it
  QWidget* lastTabStop = nullptr;
  for (const ControlTemplate& c : t.controls) {
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::kEdit:
        if (c.style & ES_MULTILINE) {
          w = new NativeMemo(m_client, c);
        } else {
          w = new NativeEdit(m_client, c);
        }
        break;
      case ControlKind::kStatic:
        w = new NativeStatic(m_client, c, 8 * baseX);
        break;
      case ControlKind::kGroupBox:
        w = new NativeGroupBox(m_client, c);
        break;
      case ControlKind::kSpin:
        w = new NativeSpin(m_client, c, (c.style & UDS_AUTOBUDDY) ? qobject_cast<NativeEdit*>(previous) : nullptr);
        break;
      case ControlKind::kProgress:
        w = new NativeProgress(m_client, c);
        break;
      case ControlKind::kIcon: {
        auto* label = new QLabel(m_client);
        label->setPixmap(IconPixmap(std::stoi(c.text), 32));
        w = label;
        break;
      }
      case ControlKind::kButton: {
        auto* button = new QPushButton(QString::fromStdString(c.text), m_client);
        button->setDefault((c.style & BS_DEFPUSHBUTTON) != 0);
        button->setAutoDefault(false);
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
          if (CWnd* wnd = CWnd::FromHandle(HwndOf(this)))
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
        });
        w = button;
        break;
      }
    }
    previous = w;
    QRect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, baseX, baseY);
    if (c.kind == ControlKind::kIcon) r.setSize(QSize(32, 32));
    w->setGeometry(r);
    if (auto* text = qobject_cast<NativeStatic*>(w)) text->SetBoxWidth(r.width());
    if (!c.accessibleName.empty()) w->setAccessibleName(QString::fromStdString(c.accessibleName));
    if (c.id >= 0) m_items.insert(c.id, w);
    if (c.style & WS_TABSTOP) {
      if (lastTabStop) QWidget::setTabOrder(lastTabStop, w);
      lastTabStop = w;
    }
    if (c.kind == ControlKind::kGroupBox || c.kind == ControlKind::kStatic) w->lower();
  }
}

LRESULT NativeDialog::NativeProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & SC_COMMAND_MASK) == SC_CLOSE) {
        if (CWnd* wnd = CWnd::FromHandle(HwndOf(this))) wnd->SendMessage(WM_CLOSE, 0, 0);
      } else if ((wParam & SC_COMMAND_MASK) == SC_MINIMIZE) {
        showMinimized();
      }
      return 0;
    case WM_SETICON:
      setWindowIcon(*reinterpret_cast<const QIcon*>(lParam));
      return 0;
    default:
      return 0;
  }
}

std::string NativeDialog::Text() const { return windowTitle().toStdString(); }
void NativeDialog::SetText(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void NativeDialog::EndModal(int result) {
  m_ending = true;
  done(result);
  m_ending = false;
}

void NativeDialog::closeEvent(QCloseEvent* event) {
  if (m_ending) return QDialog::closeEvent(event);
  // The close box is a system command; the window decides what closing means.
  event->ignore();
  if (CWnd* wnd = CWnd::FromHandle(HwndOf(this))) wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The dialog's own keys, for the keys no control took: Enter is the default button's command
// (IDOK when no button is the default), Escape is IDCANCEL.
void NativeDialog::keyPressEvent(QKeyEvent* event) {
  int id = 0;
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      id = IDOK;
      for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (auto* button = qobject_cast<QPushButton*>(it.value()); button && button->isDefault()) id = it.key();
      }
    } else if (event->key() == Qt::Key_Escape) {
      id = IDCANCEL;
    }
  }
  if (!id) return QDialog::keyPressEvent(event);
  if (CWnd* wnd = CWnd::FromHandle(HwndOf(this)))
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
}
