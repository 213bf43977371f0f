// Typed values in the real window: the moments at which a value reaches the record, every
// way of leaving a box, menus that open and commands that commit, and the memo.

#include "tests/support/ui_test_support.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "tests/ui/skill_entry_helpers.h"
#include "ui/current_file.h"

namespace {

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

QStringList SavedLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

enum class Leave { kTab, kClickOtherEdit, kClickMemo, kClickOtherSpin, kSaveAsCancelled, kMessageBox, kOtherWindow };

}  // namespace

Q_DECLARE_METATYPE(Leave)

class TypedValuesTest : public QObject {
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

};

TW_TEST_MAIN(TypedValuesTest)
#include "tst_typed_values.moc"
