// Values beyond the controls' ranges, as a build file can bring them, shown in the real
// window without harm to the spin, the gauge or the record.

#include "tests/support/ui_test_support.h"

#include <limits>

#include "tests/ui/skill_entry_helpers.h"

namespace {

CSpinButtonCtrl& SpinControl(PlannerWindow& w, int skill) {
  return *dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(HwndOf(w.Spin(skill))));
}

}  // namespace

class ValuesBeyondRangeTest : public QObject {
  Q_OBJECT
 private slots:
  // A build file can bring any float; showing one keeps every control in its range and
  // leaves the record alone. Leaving the box then stores the text by the usual rules.
  void valuesBeyondTheControlsRangesAreShownSafely_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("committed");
    const float inf = std::numeric_limits<float>::infinity();
    const float floatMax = std::numeric_limits<float>::max();
    QTest::newRow("150") << 150.0f << "150.0" << 15.0f;
    QTest::newRow("65536") << 65536.0f << "65536.0" << 100.0f;
    QTest::newRow("3e9") << 3e9f << "3000000000.0" << 100.0f;
    QTest::newRow("-3e9") << -3e9f << "-3000000000.0" << -3e9f;
    QTest::newRow("largest float") << floatMax << "340282346638528859811704183484516925440.0" << 100.0f;
    QTest::newRow("lowest float") << -floatMax << "-340282346638528859811704183484516925440.0" << -floatMax;
    QTest::newRow("infinity") << inf << "inf" << 0.0f;
    QTest::newRow("minus infinity") << -inf << "-inf" << 0.0f;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "nan" << 0.0f;
  }
  void valuesBeyondTheControlsRangesAreShownSafely() {
    QFETCH(float, value);
    QFETCH(QString, shown);
    QFETCH(float, committed);
    PlannerWindow w;
    w.dlg.ShowSkillValue(value, model::Skill(1).editId, SpinControl(w, 1));
    QCOMPARE(w.Edit(1)->text(), shown);
    QVERIFY(w.Spin(1)->Position() >= 0 && w.Spin(1)->Position() <= 100);
    QVERIFY(w.Gauge(1)->Position() >= 0 && w.Gauge(1)->Position() <= 1000);
    QCOMPARE(w.Value(1), 0.0f);
    QCOMPARE(w.Total(), QString());
    if (value == 150.0f) {
      QCOMPARE(w.Spin(1)->Position(), 100);
      QCOMPARE(w.Gauge(1)->Position(), 150);
    }
    if (value == 65536.0f) {
      QCOMPARE(w.Spin(1)->Position(), 0);  // the spin takes the low 16 bits
      QCOMPARE(w.Gauge(1)->Position(), 1000);
    }

    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(Exactly(w.Value(1)), Exactly(committed));
    QVERIFY(w.Spin(1)->Position() >= 0 && w.Spin(1)->Position() <= 100);
    QVERIFY(w.Gauge(1)->Position() >= 0 && w.Gauge(1)->Position() <= 1000);
  }
};

TW_TEST_MAIN(ValuesBeyondRangeTest)
#include "tst_values_beyond_range.moc"
