// The skills' spins in the real window: steps by arrow and key that wait for the box to be
// left, steps from the number the box shows, and held arrows that repeat faster.

#include "tests/support/ui_test_support.h"

#include <QStyle>

#include "tests/ui/skill_entry_helpers.h"

class SpinStepsTest : public QObject {
  Q_OBJECT
 private slots:
  // A step shows the whole number and moves the gauge; the record takes it on leaving.
  void spinStepsWaitForTheBoxToLoseTheFocus_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("committed");
    QTest::newRow("right arrow from 40") << "40" << Step::kRightArrow << "41" << 41 << 41.0f;
    QTest::newRow("Up key from 40") << "40" << Step::kUpKey << "41" << 41 << 41.0f;
    QTest::newRow("left arrow from 40") << "40" << Step::kLeftArrow << "39" << 39 << 39.0f;
    QTest::newRow("Down key from 40") << "40" << Step::kDownKey << "39" << 39 << 39.0f;
    QTest::newRow("right arrow stops at 100") << "100" << Step::kRightArrow << "100.0" << 100 << 100.0f;
    QTest::newRow("Up key stops at 100") << "100" << Step::kUpKey << "100.0" << 100 << 100.0f;
    QTest::newRow("left arrow stops at 0") << "0" << Step::kLeftArrow << "0.0" << 0 << 0.0f;
    QTest::newRow("Down key stops at 0") << "0" << Step::kDownKey << "0.0" << 0 << 0.0f;
  }
  void spinStepsWaitForTheBoxToLoseTheFocus() {
    QFETCH(QString, start);
    QFETCH(Step, step);
    QFETCH(QString, shown);
    QFETCH(int, position);
    QFETCH(float, committed);
    PlannerWindow w;
    w.Type(1, start);
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    const float before = w.Value(1);
    const QString total = w.Total();

    switch (step) {
      case Step::kRightArrow: ClickSpinArrow(w.Spin(1), +1); break;
      case Step::kLeftArrow: ClickSpinArrow(w.Spin(1), -1); break;
      case Step::kUpKey: ClickCentre(w.Edit(1)); QTest::keyClick(w.Edit(1), Qt::Key_Up); break;
      case Step::kDownKey: ClickCentre(w.Edit(1)); QTest::keyClick(w.Edit(1), Qt::Key_Down); break;
    }
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Edit(1)->text(), shown);
    QCOMPARE(w.Spin(1)->Position(), position);
    QCOMPARE(w.Gauge(1)->Position(), 10 * position);
    QCOMPARE(w.Value(1), before);
    QCOMPARE(w.Total(), total);

    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), committed);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("%1.0").arg(position));
    QCOMPARE(w.Total(), QStringLiteral("%1.0\t/ 850.0").arg(position));
  }

  // A step starts from the whole number that the box shows, typed or not; text that is no
  // whole number from 0 to 100 leaves the spin where the last shown value put it (40).
  void spinStepsStartFromTheNumberInTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("shown");
    auto row = [](const char* typed, Step step, const char* shown) {
      const char* names[] = {"right arrow", "left arrow", "Up key", "Down key"};
      QTest::addRow("%s, %s", *typed ? typed : "empty", names[static_cast<int>(step)]) << QString::fromUtf8(typed) << step
                                                                                          << QString::fromUtf8(shown);
    };
    for (Step step : {Step::kRightArrow, Step::kUpKey}) row("60", step, "61");
    for (Step step : {Step::kLeftArrow, Step::kDownKey}) row("60", step, "59");
    row("060", Step::kRightArrow, "61");
    row("0", Step::kRightArrow, "1");
    row("0", Step::kLeftArrow, "0");
    row("100", Step::kLeftArrow, "99");
    row("100", Step::kUpKey, "100");
    row("12.3", Step::kRightArrow, "41");
    row("12.3", Step::kDownKey, "39");
    row("60abc", Step::kRightArrow, "41");
    row(" 60", Step::kUpKey, "41");
    row("abc", Step::kRightArrow, "41");
    row("", Step::kUpKey, "41");
    row("", Step::kLeftArrow, "39");
    row("150", Step::kRightArrow, "41");
    row("101", Step::kDownKey, "39");
    row("-5", Step::kRightArrow, "41");
  }
  void spinStepsStartFromTheNumberInTheBox() {
    QFETCH(QString, typed);
    QFETCH(Step, step);
    QFETCH(QString, shown);
    PlannerWindow w;
    w.Type(1, "40");
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Spin(1)->Position(), 40);
    w.Type(1, typed);

    NativeSpin* spin = w.Spin(1);
    switch (step) {
      case Step::kRightArrow: w.ClickAt(spin, QPoint(spin->width() * 3 / 4, spin->height() / 2)); break;
      case Step::kLeftArrow: w.ClickAt(spin, QPoint(spin->width() / 4, spin->height() / 2)); break;
      case Step::kUpKey: QTest::keyClick(w.Edit(1), Qt::Key_Up); break;
      case Step::kDownKey: QTest::keyClick(w.Edit(1), Qt::Key_Down); break;
    }
    QCOMPARE(w.Edit(1)->text(), shown);
    QCOMPARE(w.Value(1), 40.0f);

    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), shown.toFloat());
    QCOMPARE(w.Edit(1)->text(), shown + QStringLiteral(".0"));
    QCOMPARE(w.Spin(1)->Position(), shown.toInt());
  }

  // A held arrow steps again at every tick of its timer, by one point for two seconds and
  // by five after that, up to the end of the range; releasing it stops the steps.
  void heldArrowRepeatsFaster() {
    PlannerWindow w;
    NativeSpin* spin = w.Spin(1);
    auto* repeat = spin->findChild<QTimer*>();
    QVERIFY(repeat);
    // The desktop's repeat for held spin buttons: the first after half a second, then every
    // 150 ms, so that the tenth repeat comes after 1.85 s and the eleventh after 2 s.
    QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold), 500);
    QCOMPARE(spin->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate), 150);
    const QPoint rightArrow(spin->width() * 3 / 4, spin->height() / 2);
    w.PressAt(spin, rightArrow);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("1"));
    QVERIFY(repeat->isActive());
    QCOMPARE(repeat->interval(), 500);

    // The timer's ticks, delivered as the event loop delivers them.
    auto tick = [&](int count) {
      for (int i = 0; i < count; ++i) {
        QTimerEvent event(repeat->timerId());
        QCoreApplication::sendEvent(repeat, &event);
      }
    };
    const std::pair<int, int> ticksAndShown[] = {{1, 2}, {9, 11}, {1, 16}, {1, 21}, {15, 96}, {1, 100}, {1, 100}};
    for (const auto& [ticks, expected] : ticksAndShown) {
      tick(ticks);
      QCOMPARE(w.Edit(1)->text(), QString::number(expected));
      QCOMPARE(repeat->interval(), 150);
    }
    QCOMPARE(w.Value(1), 0.0f);

    w.ReleaseAt(spin, rightArrow);
    QVERIFY(!repeat->isActive());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), 100.0f);

    // A new press starts again with single steps.
    w.PressAt(spin, QPoint(spin->width() / 4, spin->height() / 2));
    tick(10);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("89"));

    // A release that another window receives ends the repeat at the next tick. That window
    // takes the focus, which commits the box.
    QWindow other;
    other.resize(100, 100);
    other.show();
    QTest::mouseRelease(&other, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    tick(1);
    QVERIFY(!repeat->isActive());
    QCOMPARE(spin->Position(), 89);
    QCOMPARE(w.Value(1), 89.0f);
  }
};

TW_TEST_MAIN(SpinStepsTest)
#include "tst_spin_steps.moc"
