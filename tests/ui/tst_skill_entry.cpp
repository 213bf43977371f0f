// Skill value entry in the real window: typed and spun values, the moments at which a
// value reaches the record, the memo, and values too large for the controls.

#include "tests/support/ui_test_support.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QTemporaryDir>
#include <limits>

#include "ui/current_file.h"

namespace {

// Nine significant digits tell every float apart, so equal texts mean equal values.
QString Exactly(float v) { return QString::number(static_cast<double>(v), 'g', 9); }

QString TotalText(const char* sum) { return QString::fromUtf8(sum) + QStringLiteral("\t/ 850.0"); }

// Typing as a person does; text that no key gives (full-width digits) comes from the input method.
void TypeInto(PlannerWindow& w, int skill, const QString& text) {
  bool keys = true;
  for (QChar c : text) keys = keys && c.unicode() < 0x80;
  if (keys) return w.Type(skill, text);
  w.Type(skill, QString());
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(w.Edit(skill), &commit);
}

void ClickCentre(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A press on the spin's right (+1) or left (-1) arrow.
void ClickSpinArrow(NativeSpin* spin, int direction) {
  const int x = direction > 0 ? spin->width() * 3 / 4 : spin->width() / 4;
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(x, spin->height() / 2));
}

CSpinButtonCtrl& SpinControl(PlannerWindow& w, int skill) {
  return *dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(w.Spin(skill)));
}

QStringList SavedLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

enum class Leave { kTab, kClickOtherEdit, kClickMemo, kClickOtherSpin, kSaveAsCancelled, kMessageBox, kOtherWindow };
enum class Step { kRightArrow, kLeftArrow, kUpKey, kDownKey };

}  // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Step)

class SkillEntryTest : public QObject {
  Q_OBJECT
 private slots:
  // While the text changes only the gauge follows it; leaving the box stores, shows and
  // totals the normalised number.
  void typedTextIsCommittedOnTab_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("spin");
    QTest::addColumn<int>("gaugeWhileTyping");
    QTest::addColumn<int>("gaugeAfter");
    auto row = [](const char* name, const QString& typed, float stored, const char* shown, int spin, int typing, int after) {
      QTest::newRow(name) << typed << stored << QString::fromUtf8(shown) << spin << typing << after;
    };
    row("523 is tenths", "523", 52.3f, "52.3", 52, 523, 522);
    row("100", "100", 100.0f, "100.0", 100, 1000, 1000);
    row("100.5 is tenths", "100.5", 10.05f, "10.1", 10, 100, 101);
    row("1000", "1000", 100.0f, "100.0", 100, 1000, 1000);
    row("1000.5", "1000.5", 100.0f, "100.0", 100, 1000, 1000);
    row("5000", "5000", 100.0f, "100.0", 100, 1000, 1000);
    row("1e3", "1e3", 100.0f, "100.0", 100, 1000, 1000);
    row("99.99", "99.99", 99.99f, "100.0", 99, 999, 1000);
    row("empty", "", 0.0f, "0.0", 0, 0, 0);
    row("abc", "abc", 0.0f, "0.0", 0, 0, 0);
    row("nan", "nan", 0.0f, "0.0", 0, 0, 0);
    row("full-width 52", QStringLiteral("５２"), 0.0f, "0.0", 0, 0, 0);
    row("12abc", "12abc", 12.0f, "12.0", 12, 120, 120);
    row("1,5", "1,5", 1.0f, "1.0", 1, 10, 10);
    row("leading blanks", "  7", 7.0f, "7.0", 7, 70, 70);
    row("negative", "-5", -5.0f, "-5.0", 0, 0, 0);
    row("12.34", "12.34", 12.34f, "12.3", 12, 123, 123);
    row("12.25 rounds up", "12.25", 12.25f, "12.3", 12, 122, 123);
    row("52.3", "52.3", 52.3f, "52.3", 52, 522, 522);
    row("0.7", "0.7", 0.7f, "0.7", 0, 6, 6);
  }
  void typedTextIsCommittedOnTab() {
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, spin);
    QFETCH(int, gaugeWhileTyping);
    QFETCH(int, gaugeAfter);
    PlannerWindow w;
    // Start from a committed 80.0, so that every view of the row has something to lose.
    w.ClickGauge(1, 77);
    QCOMPARE(w.Value(1), 80.0f);

    TypeInto(w, 1, typed);
    QCOMPARE(w.Edit(1)->text(), typed);
    QCOMPARE(w.Gauge(1)->Position(), gaugeWhileTyping);
    QCOMPARE(Exactly(w.Value(1)), Exactly(80.0f));
    QCOMPARE(w.Spin(1)->Position(), 80);
    QCOMPARE(w.Total(), TotalText("80.0"));

    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Edit(2));
    QCOMPARE(Exactly(w.Value(1)), Exactly(stored));
    QCOMPARE(w.Edit(1)->text(), shown);
    QCOMPARE(w.Spin(1)->Position(), spin);
    QCOMPARE(w.Gauge(1)->Position(), gaugeAfter);
    QCOMPARE(w.Total(), shown + QStringLiteral("\t/ 850.0"));
  }

  // Each box drives its own row and no other.
  void everyBoxCommitsIntoItsOwnRow() {
    PlannerWindow w;
    for (int k = 1; k <= model::kSkillCount; ++k) {
      w.Type(k, QString::number(k));
      QCOMPARE(w.Gauge(k)->Position(), 10 * k);
      QTest::keyClick(w.Edit(k), Qt::Key_Tab);
    }
    for (int k = 1; k <= model::kSkillCount; ++k) {
      QCOMPARE(w.Value(k), static_cast<float>(k));
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("%1.0").arg(k));
      QCOMPARE(w.Spin(k)->Position(), k);
      QCOMPARE(w.Gauge(k)->Position(), 10 * k);
    }
    QCOMPARE(w.Total(), QStringLiteral("980.0 Over"));
  }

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

  // Every way the box can lose the focus to another control or window commits it.
  void losingTheFocusCommits_data() {
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Tab") << Leave::kTab;
    QTest::newRow("click on another box") << Leave::kClickOtherEdit;
    QTest::newRow("click on the memo") << Leave::kClickMemo;
    QTest::newRow("click on another skill's spin") << Leave::kClickOtherSpin;
    QTest::newRow("file dialog, cancelled") << Leave::kSaveAsCancelled;
    QTest::newRow("message box") << Leave::kMessageBox;
    QTest::newRow("another window is activated") << Leave::kOtherWindow;
  }
  void losingTheFocusCommits() {
    QFETCH(Leave, leave);
    PlannerWindow w;
    QTemporaryDir folder;
    w.Type(1, "30");
    QCOMPARE(w.Value(1), 0.0f);

    switch (leave) {
      case Leave::kTab:
        QTest::keyClick(w.Edit(1), Qt::Key_Tab);
        break;
      case Leave::kClickOtherEdit:
        ClickCentre(w.Edit(2));
        break;
      case Leave::kClickMemo:
        w.ClickAt(w.Memo(), w.Memo()->rect().center());
        break;
      case Leave::kClickOtherSpin:
        ClickSpinArrow(w.Spin(2), +1);
        // The spin's buddy has the focus and shows the step, which is not stored yet.
        QCOMPARE(QApplication::focusWidget(), w.Edit(2));
        QCOMPARE(w.Edit(2)->text(), QStringLiteral("1"));
        QCOMPARE(w.Value(2), 0.0f);
        break;
      case Leave::kSaveAsCancelled:
        w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
        QCOMPARE(w.modals.dialogs.size(), std::size_t{1});
        QVERIFY(w.modals.focusDuringModal != w.Edit(1));
        QCOMPARE(QApplication::focusWidget(), w.Edit(1));
        break;
      case Leave::kMessageBox: {
        // A dropped build file that cannot be read is reported in a message box.
        QVERIFY(DropFilesAt(w.Window(), w.Window()->rect().center(), {QFile::encodeName(folder.filePath(QStringLiteral("missing.moe")))}));
        QCOMPARE(w.modals.boxes.size(), std::size_t{1});
        QVERIFY(w.modals.focusDuringModal != w.Edit(1));
        QCOMPARE(QApplication::focusWidget(), w.Edit(1));
        break;
      }
      case Leave::kOtherWindow: {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        break;
      }
    }
    QCOMPARE(w.Value(1), 30.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("30.0"));
    QCOMPARE(w.Spin(1)->Position(), 30);
    QCOMPARE(w.Total(), TotalText("30.0"));
  }

  // An opening menu takes the focus only while it is open; that is no loss of the focus.
  void openingAMenuDoesNotCommit() {
    PlannerWindow w;
    w.Type(1, "30");
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(w.Edit(1), &out);
    QCOMPARE(w.Value(1), 0.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("30"));
    QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(w.Edit(1), &in);

    // The real menu bar: open the file menu with a click on its title, close it with a
    // click beside it.
    QMenuBar* bar = w.Window()->MenuBar();
    QAction* file = bar->actions().constFirst();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
    QMenu* popup = file->menu();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(w.Value(1), 0.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("30"));
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(popup->width() + 20, popup->height() / 2));
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Value(1), 0.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("30"));

    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), 30.0f);
  }

  // A menu command works with what the user sees: the focused box is committed first and
  // keeps the focus.
  void saveFromTheMenuSavesTheTypedValue() {
    PlannerWindow w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("build.moe"));
    g_strFilePath = path.toStdString();
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClicks(w.Memo(), "note");
    QTest::keyClick(w.Memo(), Qt::Key_Tab);
    w.Type(1, "80");
    QCOMPARE(model::Skill(1).filePosition, 48);

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(w.modals.dialogs.empty());
    QVERIFY(w.modals.boxes.empty());
    const QStringList lines = SavedLines(path);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].split(QChar(',')).value(48), QStringLiteral("80.0"));
    QCOMPARE(lines[1], QStringLiteral("note"));
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("80.0"));
    QCOMPARE(w.Value(1), 80.0f);
    QCOMPARE(w.Total(), TotalText("80.0"));
  }

  // A committed value that the box shows rounded is not committed a second time when the
  // box then loses the focus: the record keeps what was typed.
  void leavingAfterTheMenuCommitKeepsTheTypedValue() {
    PlannerWindow w;
    w.Type(1, "12.34");
    w.ChooseMenuCommand(ID_FILE_RECENT_NONE);  // an item without a handler: nothing but the commit
    QCOMPARE(Exactly(w.Value(1)), Exactly(12.34f));
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("12.3"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(Exactly(w.Value(1)), Exactly(12.34f));
  }

  // What changes in the box after the menu's commit is committed when the box is left.
  void changesAfterTheMenuCommitAreCommittedOnLeaving_data() {
    QTest::addColumn<Step>("step");
    QTest::newRow("Up key") << Step::kUpKey;
    QTest::newRow("right arrow") << Step::kRightArrow;
  }
  void changesAfterTheMenuCommitAreCommittedOnLeaving() {
    QFETCH(Step, step);
    PlannerWindow w;
    QTemporaryDir folder;
    g_strFilePath = folder.filePath(QStringLiteral("build.moe")).toStdString();
    w.Type(1, "80");
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(w.Value(1), 80.0f);

    if (step == Step::kUpKey) {
      QTest::keyClick(w.Edit(1), Qt::Key_Up);
    } else {
      ClickSpinArrow(w.Spin(1), +1);
    }
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("81"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), 81.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("81.0"));
    QCOMPARE(w.Total(), TotalText("81.0"));
  }

  void memoReachesTheRecordOnlyWhenItLosesTheFocus() {
    PlannerWindow w;
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::keyClicks(w.Memo(), "two words");
    QCOMPARE(w.dlg.Build().m_strMemo, std::string());
    ClickCentre(w.Edit(5));
    QCOMPARE(w.dlg.Build().m_strMemo, std::string("two words"));
    QCOMPARE(w.Value(5), 0.0f);
  }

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

TW_TEST_MAIN(SkillEntryTest)
#include "tst_skill_entry.moc"
