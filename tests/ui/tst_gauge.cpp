// The skill gauges and the main window's message filter: clicks at pixel columns, the
// posted WM_GAUGE_SET, Enter and Escape, and the total at every left-button press.

#include "tests/support/ui_test_support.h"

#include <QScrollBar>

namespace {

// Drives a real PlannerWindow with clicks, keys and posted messages, then compares what the rows
// and the total show with what the build holds. A committed level stands in four places: edit
// text, spin position, gauge position and stored value. The gauge counts in tenths, so 55.0 is
// spin 55 and gauge 550. RowState gathers all four, so that one comparison covers a whole row.
// Each test opens its own window, whose total stays empty until something recalculates it; several
// tests use that empty text as proof that nothing has.
struct RowState {
  QString edit;
  int spin, gauge;
  float value;
  // Compares the float exactly, while QCOMPARE on two bare floats allows a small relative
  // difference.
  bool operator==(const RowState&) const = default;
};

RowState Row(const PlannerWindow& w, int k) {
  return {w.Edit(k)->text(), w.Spin(k)->Position(), w.Gauge(k)->Position(), w.Value(k)};
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the rows; the test of the same name then runs once for each row.
class GaugeTest : public QObject {
  Q_OBJECT
 private slots:
  // The rows fit a column rounded up to a multiple of five, ten positions per column, with 1000 as
  // the top. Column 3 goes to 5 and gives 50, 37 goes to 40 and gives 400, and 101 would give 1050
  // but stops at 1000.
  void clickSetsTheLevelOfItsColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << 0 << "0.0";
    QTest::newRow("3") << 3 << 50 << "5.0";
    QTest::newRow("5") << 5 << 50 << "5.0";
    QTest::newRow("6") << 6 << 100 << "10.0";
    QTest::newRow("10") << 10 << 100 << "10.0";
    QTest::newRow("37") << 37 << 400 << "40.0";
    QTest::newRow("99") << 99 << 1000 << "100.0";
    QTest::newRow("101, the last column") << 101 << 1000 << "100.0";
  }
  void clickSetsTheLevelOfItsColumn() {
    QFETCH(int, column);
    QFETCH(int, position);
    QFETCH(QString, shown);
    PlannerWindow w;
    // The columns in the rows hold for this width only: 102 pixels make 101 the last column.
    QCOMPARE(w.Gauge(1)->width(), 102);
    w.ClickGauge(1, column);
    QCOMPARE(w.Gauge(1)->Position(), position);
    QCOMPARE(w.Spin(1)->Position(), position / 10);
    QCOMPARE(w.Edit(1)->text(), shown);
    QCOMPARE(w.Value(1), shown.toFloat());
    QCOMPARE(w.Total(), shown + QStringLiteral("\t/ 850.0"));
    QCOMPARE(QApplication::focusWidget(), w.Gauge(1));
  }

  // Each gauge sets its own row and no other.
  void everyGaugeSetsItsOwnRow() {
    PlannerWindow w;
    // The columns are multiples of five from 0 to 95, so none is rounded. All clicks come before
    // the first check, so a click that disturbed a row set earlier would show.
    for (int k = 1; k <= model::kSkillCount; ++k) w.ClickGauge(k, k % 20 * 5);
    double total = 0;
    for (int k = 1; k <= model::kSkillCount; ++k) {
      const int level = k % 20 * 50;
      QCOMPARE(w.Gauge(k)->Position(), level);
      QCOMPARE(w.Spin(k)->Position(), level / 10);
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("%1.0").arg(level / 10));
      QCOMPARE(w.Value(k), static_cast<float>(level / 10));
      total += level / 10;
    }
    // The levels 0 to 95 add up to 950 and occur three times over 60 skills: 2850 in all, which is
    // 2000 above the limit of 850.
    QCOMPARE(w.Total(), QStringLiteral("%1.0 Over").arg(total - 850));
  }

  // The box that had the focus is committed before the clicked level is applied, and the
  // total shown afterwards includes both.
  void clickCommitsAnotherSkillsTypedText() {
    PlannerWindow w;
    w.Type(1, "30");
    w.ClickGauge(2, 50);
    QCOMPARE(Row(w, 1), (RowState{"30.0", 30, 300, 30.0f}));
    QCOMPARE(Row(w, 2), (RowState{"50.0", 50, 500, 50.0f}));
    QCOMPARE(w.Total(), TotalText("80.0"));
  }

  void clickOnTheSameSkillStoresTheClickedLevel() {
    PlannerWindow w;
    w.Type(1, "523");
    // Typing alone has already moved the gauge, to a position no click can give. The 550 found
    // below must therefore come from column 55 and not from the text.
    QCOMPARE(w.Gauge(1)->Position(), 523);
    w.ClickGauge(1, 55);
    QCOMPARE(Row(w, 1), (RowState{"55.0", 55, 550, 55.0f}));
    QCOMPARE(w.Total(), TotalText("55.0"));
  }

  void onlyThePressSetsALevel() {
    PlannerWindow w;
    NativeProgress* gauge = w.Gauge(1);
    const int y = gauge->height() / 2;
    QTest::mousePress(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(10, y));
    // If moves or the release counted, the row would end at 80.0, the level of the last column,
    // instead of the 10.0 of the press.
    for (int x = 20; x <= 80; x += 20) QTest::mouseMove(gauge, QPoint(x, y));
    QTest::mouseRelease(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(80, y));
    QCoreApplication::processEvents();
    QCOMPARE(Row(w, 1), (RowState{"10.0", 10, 100, 10.0f}));
    QCOMPARE(w.Total(), TotalText("10.0"));
  }

  // A skill number outside 1 to 60 changes no row and only recomputes the total.
  void postedGaugeSetOutsideTheSkillsOnlyRecalculates_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<QString>("total");
    QTest::newRow("skill 0") << 0 << TotalText("0.0");
    QTest::newRow("skill 61") << 61 << TotalText("0.0");
    QTest::newRow("skill 60") << 60 << TotalText("55.0");
  }
  void postedGaugeSetOutsideTheSkillsOnlyRecalculates() {
    QFETCH(int, skill);
    QFETCH(QString, total);
    PlannerWindow w;
    // An empty total here means that any text found later was put there by the message, even where
    // no row changes.
    QCOMPARE(w.Total(), QString());
    std::vector<RowState> before;
    for (int k = 1; k <= model::kSkillCount; ++k) before.push_back(Row(w, k));

    // The message carries the skill number and a gauge position, 550 for 55.0. Posting only queues
    // it, so the events must be processed before anything is checked.
    w.dlg.PostMessage(WM_GAUGE_SET, static_cast<WPARAM>(skill), 550);
    QCoreApplication::processEvents();
    QCOMPARE(w.Total(), total);
    for (int k = 1; k <= model::kSkillCount; ++k) {
      // The snapshot counts from 0 and the skills from 1. For skills 0 and 61 no k matches, so all
      // rows must equal their snapshot.
      const RowState expected = k == skill ? RowState{"55.0", 55, 550, 55.0f} : before[static_cast<std::size_t>(k - 1)];
      QCOMPARE(Row(w, k), expected);
    }
  }

  // A press anywhere in the window shows the total of the record before it is handled; a
  // press on a label or a frame takes no focus, so the typed text stays uncommitted.
  void pressOnALabelOrTheBackgroundRecalculates_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("label of skill 1") << QStringLiteral("筋力");
    QTest::newRow("label of skill 60") << QStringLiteral("ダンス");
    QTest::newRow("Total label") << QStringLiteral("Total：");
    QTest::newRow("background") << QString();
  }
  void pressOnALabelOrTheBackgroundRecalculates() {
    QFETCH(QString, where);
    PlannerWindow w;
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QTest::keyClicks(w.Edit(1), "30");
    // Typed characters do not recalculate by themselves, so the total checked after the click
    // comes from the press.
    QCOMPARE(w.Total(), QString());

    if (where.isEmpty()) {
      // Between the groups "戦闘" and "基本".
      QWidget* client = w.Window()->Client();
      const QPoint gap(20, 187);
      // Makes sure the point hits bare background. If the layout moved a control there, the test
      // would fail here instead of quietly pressing that control.
      QCOMPARE(client->childAt(gap), nullptr);
      w.ClickAt(client, gap);
    } else {
      NativeStatic* label = w.Label(where.toUtf8().constData());
      QVERIFY(label);
      w.ClickAt(label, label->rect().center());
    }
    QCOMPARE(w.Total(), TotalText("0.0"));
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("30"));
    QCOMPARE(w.Value(1), 0.0f);
  }

  // The memo's scroll bar and border are outside its client area: a press on them is no
  // left-button press for the window, so the total stays as it was.
  void pressOnTheMemosScrollBarOrBorderIsNotAPressInTheWindow_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("recalculates");
    QTest::newRow("scroll bar") << QStringLiteral("scroll bar") << false;
    QTest::newRow("border") << QStringLiteral("border") << false;
    QTest::newRow("text area") << QStringLiteral("text area") << true;
  }
  void pressOnTheMemosScrollBarOrBorderIsNotAPressInTheWindow() {
    QFETCH(QString, part);
    QFETCH(bool, recalculates);
    PlannerWindow w;
    NativeMemo* memo = w.Memo();
    const QRect text = memo->viewport()->geometry();
    // A left edge above 0 proves that there is a border, so the point at x = 0 used for it lies
    // outside the text area.
    QVERIFY(text.left() > 0);
    QPoint at;
    if (part == QStringLiteral("scroll bar")) {
      const QScrollBar* bar = memo->verticalScrollBar();
      QVERIFY(bar->isVisible());
      // The bar's centre is in the bar's own coordinates and has to be mapped to the memo's, in
      // which the click and the text rectangle are given.
      at = bar->mapTo(memo, bar->rect().center());
      QVERIFY(!text.contains(at));
    } else if (part == QStringLiteral("border")) {
      at = QPoint(0, memo->height() / 2);
    } else {
      at = text.center();
    }
    w.ClickAt(memo, at);
    QCOMPARE(w.Total(), recalculates ? TotalText("0.0") : QString());
  }

  // Enter and Escape do nothing anywhere: no line break, no commit, the window stays open.
  void enterAndEscapeChangeNothing_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const std::pair<const char*, int> keys[] = {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
    const std::pair<const char*, int> modifiers[] = {
        {"", Qt::NoModifier}, {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}};
    // Two places, three keys and three modifiers give 18 rows, with names such as "memo
    // Shift+Return".
    for (bool memo : {false, true}) {
      for (const auto& [keyName, key] : keys) {
        for (const auto& [modifierName, modifier] : modifiers) {
          QTest::addRow("%s %s%s", memo ? "memo" : "edit box", modifierName, keyName) << memo << key << modifier;
        }
      }
    }
  }
  void enterAndEscapeChangeNothing() {
    QFETCH(bool, memo);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PlannerWindow w;
    if (memo) {
      w.ClickAt(w.Memo(), w.Memo()->rect().center());
      QTest::keyClicks(w.Memo(), "ab");
    } else {
      w.Type(1, "30");
    }
    QWidget* target = QApplication::focusWidget();
    QCOMPARE(target, memo ? static_cast<QWidget*>(w.Memo()) : w.Edit(1));
    // Read after the set-up, because the click into the memo is itself a press in the window and
    // already fills the total.
    const QString total = w.Total();

    QTest::keyClick(target, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCoreApplication::processEvents();
    QVERIFY(w.Window()->isVisible());
    // The result stays 0 while the dialog has not been ended.
    QCOMPARE(w.dlg.Result(), 0);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(w.Total(), total);
    QCOMPARE(w.Memo()->ShownText(), memo ? QStringLiteral("ab") : QString());
    // The memo still has the focus, so "ab" stands in the box but is not yet in the build. The
    // same holds for the "30" typed in the edit box, whose stored value is still 0.
    QCOMPARE(w.dlg.Build().m_strMemo, std::string());
    QCOMPARE(w.Edit(1)->text(), memo ? QStringLiteral("0.0") : QStringLiteral("30"));
    QCOMPARE(w.Value(1), 0.0f);
  }
};

// The .moc file included below holds the meta-object code for the class. It is needed because a
// class with Q_OBJECT is defined in a .cpp file, and Qt Test finds the slots through it.
TW_TEST_MAIN(GaugeTest)
#include "tst_gauge.moc"
