// What a screen reader learns of the window: each skill's gauge as a progress bar and its
// spin as a spin button, both named for the skill and carrying their positions, and the
// total label with the text it shows.

#include "tests/support/ui_test_support.h"

#include <QAccessible>

namespace {

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

int CurrentValue(QWidget* widget) { return Accessible(widget)->valueInterface()->currentValue().toInt(); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void gaugesAndSpinsHaveTheirRolesNamesAndPositions_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<QString>("name");
    QTest::newRow("筋力") << 1 << QStringLiteral("筋力");
    QTest::newRow("牙") << 38 << QStringLiteral("牙");
    QTest::newRow("ダンス") << 60 << QStringLiteral("ダンス");
  }
  void gaugesAndSpinsHaveTheirRolesNamesAndPositions() {
    QFETCH(int, skill);
    QFETCH(QString, name);
    PlannerWindow w;
    QAccessibleInterface* gauge = Accessible(w.Gauge(skill));
    QAccessibleInterface* spin = Accessible(w.Spin(skill));
    QCOMPARE(gauge->role(), QAccessible::ProgressBar);
    QCOMPARE(spin->role(), QAccessible::SpinBox);
    QCOMPARE(gauge->text(QAccessible::Name), name);
    QCOMPARE(spin->text(QAccessible::Name), name);
    QVERIFY(gauge->valueInterface() && spin->valueInterface());
    QCOMPARE(gauge->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(gauge->valueInterface()->maximumValue().toInt(), 1000);
    QCOMPARE(spin->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(spin->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(CurrentValue(w.Gauge(skill)), 0);
    QCOMPARE(CurrentValue(w.Spin(skill)), 0);

    w.ClickGauge(skill, 37);
    QCOMPARE(CurrentValue(w.Gauge(skill)), 400);
    QCOMPARE(CurrentValue(w.Spin(skill)), 40);
    w.Type(skill, "52.3");
    QCOMPARE(CurrentValue(w.Gauge(skill)), 522);
    QCOMPARE(CurrentValue(w.Spin(skill)), 40);
  }

  // A screen reader steps a spin as its arrows do, and may set its position.
  void aScreenReaderStepsAndSetsTheSpin() {
    PlannerWindow w;
    QAccessibleInterface* spin = Accessible(w.Spin(1));
    QAccessibleActionInterface* actions = spin->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("1"));
    spin->valueInterface()->setCurrentValue(70);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("70"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("69"));
    QCOMPARE(w.Value(1), 0.0f);
  }

  // The total label is read as it shows, empty at first; the other labels by their words.
  void labelsAreReadAsTheyShow() {
    PlannerWindow w;
    QAccessibleInterface* total = Accessible(w.Item(IDC_TOTAL));
    QCOMPARE(total->role(), QAccessible::StaticText);
    QCOMPARE(total->text(QAccessible::Name), QStringLiteral("Total"));
    QVERIFY(total->textInterface());
    QCOMPARE(total->textInterface()->text(0, total->textInterface()->characterCount()), QString());

    w.ClickGauge(1, 37);
    QCOMPARE(total->textInterface()->characterCount(), static_cast<int>(w.Total().size()));
    QCOMPARE(total->textInterface()->text(0, total->textInterface()->characterCount()),
             QStringLiteral("40.0\t/ 850.0"));

    for (NativeStatic* label : w.Window()->findChildren<NativeStatic*>()) {
      if (label->Text() != "筋力") continue;
      QCOMPARE(Accessible(label)->role(), QAccessible::StaticText);
      QCOMPARE(Accessible(label)->text(QAccessible::Name), QStringLiteral("筋力"));
      return;
    }
    QFAIL("no label 筋力");
  }
};

TW_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
