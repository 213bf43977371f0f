#pragma once
// Popup menus met as a person meets them: the menus that open while something is done, and
// right clicks and keys delivered through the window system to whatever is under the pointer.

#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <vector>

#include "tests/support/ui_test_support.h"

// What was seen of a popup menu that opened while an action ran.
struct Popup {
  QStringList items;  // texts of its items, a sub-menu's items after its own
  QPoint topLeft;     // in screen pixels
};

inline QStringList ItemTexts(const QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << action->text();
    if (action->menu()) texts << ItemTexts(action->menu());
  }
  return texts;
}

// Runs `action`; a popup that opens meanwhile (a blocking one is inspected from inside its own
// run) is recorded and then handled by `handle`, which closes it unless told otherwise.
//
// The offscreen platform makes every window it shows the active one, popups too, which a
// desktop never does with a menu. The popup's activation is therefore let through while the
// popup is open, where it moves no focus, and `window` is made active again afterwards.
inline std::vector<Popup> PopupsDuring(QWidget* window, const std::function<void()>& action,
                                       const std::function<void(QMenu*)>& handle = [](QMenu* menu) { menu->close(); }) {
  std::vector<Popup> seen;
  bool inside = false;
  auto inspect = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || inside) return;
    inside = true;
    QCoreApplication::processEvents();
    seen.push_back({ItemTexts(menu), menu->geometry().topLeft()});
    handle(menu);
    inside = false;
  };
  // Looks at every turn of whichever event loop runs, the one of a blocking menu included.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, inspect);
  watch.start(0);
  action();
  QCoreApplication::processEvents();
  watch.stop();
  inspect();
  while (QWidget* left = QApplication::activePopupWidget()) left->close();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active again");
  return seen;
}

// Keys pressed one by one in whichever popup is open at the time (a sub-menu opens on Right).
inline void PressInPopup(const QList<int>& keys) {
  for (int key : keys) {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, static_cast<Qt::Key>(key));
  }
}

// A right click as the window system delivers it, at `at` in `widget`'s coordinates.
inline void RightClick(PlannerWindow& w, QWidget* widget, QPoint at) {
  QWindow* window = w.Window()->windowHandle();
  const QPoint inWindow = widget->mapTo(w.Window(), at);
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow);
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow);
}

inline void RightClick(PlannerWindow& w, QWidget* widget) { RightClick(w, widget, widget->rect().center()); }
