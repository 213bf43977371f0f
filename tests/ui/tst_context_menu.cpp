// The context menu: opened by a right-button release over the window itself, at the pointer,
// and bound to no command. Mouse and keys go through the window system, as a person's do, so
// that the widget under the pointer is the one that gets them.

#include "tests/support/ui_test_support.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/popup_menus.h"
#include "tests/support/window_state.h"

namespace {

bool IsContextMenu(const Popup& popup) { return popup.items.contains(QStringLiteral("ステータスウィンドウ表示")); }

int MenuCount() {
  int n = 0;
  for (QWidget* widget : QApplication::allWidgets()) n += qobject_cast<QMenu*>(widget) != nullptr;
  return n;
}

// A window whose every display is up to date, with a loaded build, so that any change shows.
void LoadSettledBuild(PlannerWindow& w, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("c.moe"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("10.0,20.0,30.5\r\nnote\r\n");
  file.close();
  w.modals.paths.push_back(path.toStdString());
  w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
}

}  // namespace

class ContextMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void opensAtThePointerOverALabelAGroupFrameAndTheBackground_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("label") << "label";
    QTest::newRow("group frame") << "group";
    QTest::newRow("background") << "background";
  }

  void opensAtThePointerOverALabelAGroupFrameAndTheBackground() {
    QFETCH(QString, where);
    PlannerWindow w;
    // The window at the screen's top, so that the menu has room to open where it is asked to.
    w.Window()->move(0, 0);
    QWidget* target = w.Window()->Client();
    QPoint at(122, 187);  // between the first two groups
    if (where == QStringLiteral("label")) {
      target = w.Label("攻撃回避");
      QVERIFY(target);
      at = target->rect().center();
    } else if (where == QStringLiteral("group")) {
      at = QPoint(2, 100);  // on the frame of the first group, left of its gauges
    }
    const QPoint expected = target->mapToGlobal(at);
    const std::vector<Popup> seen = PopupsDuring(w.Window(), [&] { RightClick(w, target, at); });
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen[0].items, (QStringList{QStringLiteral("クリップボードに出力"), QStringLiteral("通常"), QStringLiteral("省略"),
                                         QStringLiteral("ステータスウィンドウ表示")}));
    QCOMPARE(seen[0].topLeft, expected);
  }

  void doesNotOpenOverAnEditBoxSpinOrGauge_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("edit box") << "edit";
    QTest::newRow("spin") << "spin";
    QTest::newRow("gauge") << "gauge";
    QTest::newRow("memo box") << "memo";
  }

  void doesNotOpenOverAnEditBoxSpinOrGauge() {
    QFETCH(QString, control);
    PlannerWindow w;
    w.Window()->move(0, 0);
    QWidget* target = control == QStringLiteral("edit")   ? static_cast<QWidget*>(w.Edit(3))
                      : control == QStringLiteral("spin") ? static_cast<QWidget*>(w.Spin(3))
                      : control == QStringLiteral("gauge") ? static_cast<QWidget*>(w.Gauge(3))
                                                           : static_cast<QWidget*>(w.Memo());
    QTemporaryDir dir;
    LoadSettledBuild(w, dir);
    const QStringList before = WindowState(w.dlg);
    // An edit box may show its own editing menu; this window's menu never opens.
    for (const Popup& popup : PopupsDuring(w.Window(), [&] { RightClick(w, target); })) {
      QVERIFY2(!IsContextMenu(popup), qPrintable(control));
    }
    QCOMPARE(WindowState(w.dlg), before);
  }

  void choosingAnItemChangesNothing_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("通常") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << true;
    QTest::newRow("省略") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << true;
    QTest::newRow("ステータスウィンドウ表示") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << true;
    QTest::newRow("closed without a choice") << QList<int>{Qt::Key_Escape} << false;
  }

  void choosingAnItemChangesNothing() {
    QFETCH(QList<int>, keys);
    QFETCH(bool, chosen);
    PlannerWindow w;
    w.Window()->move(0, 0);
    QTemporaryDir dir;
    LoadSettledBuild(w, dir);
    const QStringList before = WindowState(w.dlg);
    // What the keys themselves chose and closed; the helper closes whatever is left after.
    bool closedByKeys = false;
    QString chosenItem;
    const std::vector<Popup> seen = PopupsDuring(w.Window(), [&] { RightClick(w, w.Label("筋力")); }, [&](QMenu* menu) {
      QObject::connect(menu, &QMenu::triggered, menu, [&](QAction* action) { chosenItem = action->text(); });
      PressInPopup(keys);
      QCoreApplication::processEvents();
      closedByKeys = !QApplication::activePopupWidget();
      while (QWidget* left = QApplication::activePopupWidget()) left->close();
    });
    QCOMPARE(seen.size(), std::size_t{1});
    QVERIFY(closedByKeys);
    QCOMPARE(chosenItem, chosen ? QString::fromUtf8(QTest::currentDataTag()) : QString());
    QCOMPARE(WindowState(w.dlg), before);
    QVERIFY(w.modals.boxes.empty());
  }

  // A chosen item is a menu command like any other: the box being typed in is committed
  // first, and the focus stays in it. Closing the menu without a choice commits nothing.
  void choiceCommitsTheBoxBeingTypedIn_data() { choosingAnItemChangesNothing_data(); }

  void choiceCommitsTheBoxBeingTypedIn() {
    QFETCH(QList<int>, keys);
    QFETCH(bool, chosen);
    PlannerWindow w;
    w.Window()->move(0, 0);
    w.Type(5, QStringLiteral("77"));
    PopupsDuring(w.Window(), [&] { RightClick(w, w.Label("筋力")); },
                 [&](QMenu*) { PressInPopup(keys); });
    QCOMPARE(w.Value(5), chosen ? 77.0f : 0.0f);
    QCOMPARE(w.Edit(5)->text(), chosen ? QStringLiteral("77.0") : QStringLiteral("77"));
    QCOMPARE(QApplication::focusWidget(), w.Edit(5));
  }

  void repeatedRightClicksLeaveNoMenusBehind() {
    PlannerWindow w;
    w.Window()->move(0, 0);
    const int menus = MenuCount();
    int opened = 0;
    for (int i = 0; i < 20; ++i) {
      for (const Popup& popup : PopupsDuring(w.Window(), [&] { RightClick(w, w.Label("筋力")); })) opened += IsContextMenu(popup);
    }
    QCOMPARE(opened, 20);
    QCOMPARE(MenuCount(), menus);
  }

  void keysDoNotOpenIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("context-menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  }

  void keysDoNotOpenIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PlannerWindow w;
    w.Window()->move(0, 0);
    QWindow* window = w.Window()->windowHandle();
    // With the focus in an edit box, in the memo box, and a request made of the background.
    for (QWidget* focus : {static_cast<QWidget*>(w.Edit(1)), static_cast<QWidget*>(w.Memo()), w.Window()->Client()}) {
      if (focus->focusPolicy() != Qt::NoFocus) focus->setFocus(Qt::TabFocusReason);
      // The key itself, then the keyboard's context-menu request a desktop makes of it.
      for (const Popup& popup : PopupsDuring(w.Window(), [&] {
             QTest::keyClick(window, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
             QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2), focus->mapToGlobal(QPoint(2, 2)));
             QCoreApplication::sendEvent(focus, &request);
           })) {
        QVERIFY(!IsContextMenu(popup));
      }
    }
  }
};

TW_TEST_MAIN(ContextMenuTest)
#include "tst_context_menu.moc"
