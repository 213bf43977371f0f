// The main window as it opens: its rows, its focus, its menus and its geometry.

#include "ui_test_support.h"

#include <QMenuBar>

#include "platform/dialog_units.h"

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithZeroRowsEmptyTotalAndFocusInFirstSkill() {
    PlannerWindow w;
    for (int k = 1; k <= model::kSkillCount; ++k) {
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("0.0"));
      QCOMPARE(w.Spin(k)->Position(), 0);
      QCOMPARE(w.Gauge(k)->Position(), 0);
      QCOMPARE(w.Value(k), 0.0f);
    }
    QCOMPARE(w.Total(), QString());
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Edit(1)->accessibleName(), QStringLiteral("筋力"));
  }

  void firstPressShowsTheZeroTotal() {
    PlannerWindow w;
    QTest::mouseClick(w.Window()->Client(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 680));
    QCOMPARE(w.Total(), QStringLiteral("0.0\t/ 850.0"));
  }

  void tabVisitsSkillsInOrderThenTheMemo() {
    PlannerWindow w;
    w.Edit(29)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Edit(30));
    w.Edit(60)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Memo());
  }

  void grayedItemsAreGrayedAndOthersEnabled() {
    PlannerWindow w;
    const QList<unsigned> grayed = {ID_FILE_SAVE_ALL, ID_FILE_CLOSE_TAB, ID_FILE_CLOSE_ALL};
    int seen = 0;
    for (QAction* action : w.Window()->MenuBar()->findChildren<QAction*>()) {
      if (action->menu() || action->isSeparator()) continue;
      const unsigned id = action->data().toUInt();
      QCOMPARE(action->isEnabled(), !grayed.contains(id));
      QVERIFY(action->shortcut().isEmpty());
      seen += grayed.contains(id);
    }
    QCOMPARE(seen, 3);
  }

  void dialogFontGivesGaugesThatReachOneHundred() {
    PlannerWindow w;
    const BaseUnits base = ComputeBaseUnits(w.Window()->font());
    QCOMPARE(base.x, 7);
    QCOMPARE(base.y, 13);
    QCOMPARE(w.Gauge(1)->width(), 102);
  }

  void enterAndEscapeLeaveTheWindowOpen() {
    PlannerWindow w;
    QTest::keyClick(w.Edit(1), Qt::Key_Escape);
    QTest::keyClick(w.Edit(1), Qt::Key_Return);
    QVERIFY(w.Window()->isVisible());
  }
};

TW_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
