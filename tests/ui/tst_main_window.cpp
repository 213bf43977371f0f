// The main window as it opens: its rows, its focus, its menus and its geometry.

#include "tests/support/ui_test_support.h"

#include <QFile>
#include <QMenuBar>
#include <QPushButton>

#include "platform/qt/dialog_units.h"

// Opens the planner window and checks what is fixed before any build is loaded: zero rows, an
// empty total, tab order, menu states, frames, pixel sizes and edges. It then tries the ways a
// dialog can end and tells them apart by visibility and result: 0 while it runs, IDCANCEL after
// the close box. The tests are independent, each with a window of its own. Most read the widgets
// directly; the About box test needs a timer, because its box is modal.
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
    // The total is empty at the start, not "0.0": it is first worked out at a left-button press.
    QCOMPARE(w.Total(), QString());
    QVERIFY(w.Memo()->ShownText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));
    QCOMPARE(w.Edit(1)->accessibleName(), QStringLiteral("筋力"));
  }

  void firstPressShowsTheZeroTotal() {
    PlannerWindow w;
    // The point is in the client area's own coordinates. The press changes no level, so the text
    // it brings is the sum of 60 zeros.
    QTest::mouseClick(w.Window()->Client(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 680));
    QCOMPARE(w.Total(), QStringLiteral("0.0\t/ 850.0"));
  }

  void tabVisitsSkillsInOrderThenTheMemo() {
    PlannerWindow w;
    // Two steps stand for the whole order: from skill 29 to 30, and from the last skill to the
    // memo.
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
      // Actions that open a submenu and separators carry no command, so they are left out before
      // the id is read.
      if (action->menu() || action->isSeparator()) continue;
      const unsigned id = action->data().toUInt();
      QCOMPARE(action->isEnabled(), !grayed.contains(id));
      QVERIFY(action->shortcut().isEmpty());
      seen += grayed.contains(id);
    }
    // Without this count the test would also pass if a grayed item were missing from the menus.
    QCOMPARE(seen, 3);
  }

  // Every row stands inside the frame that carries its group's caption.
  void eachRowStandsInTheFrameOfItsGroup() {
    PlannerWindow w;
    const QList<NativeGroupBox*> frames = w.Window()->findChildren<NativeGroupBox*>();
    QCOMPARE(frames.size(), 4);
    for (const model::SkillInfo& s : model::kSkills) {
      // Both rectangles are relative to their parent widgets, so they can be compared only while
      // the boxes and frames have the same parent.
      const QRect edit = w.Edit(s.number)->geometry();
      int around = 0;
      for (NativeGroupBox* frame : frames) {
        if (!frame->geometry().contains(edit)) continue;
        ++around;
        QCOMPARE(frame->Caption(), QString::fromUtf8(s.group));
      }
      // Exactly one frame must hold the whole box: 0 would mean a row outside its group, 2 that
      // frames overlap there.
      QCOMPARE(around, 1);
    }
  }

  void dialogFontGivesGaugesThatReachOneHundred() {
    PlannerWindow w;
    // Dialog units are turned into pixels by these base units, so another font would change the
    // width of the gauges. At 102 pixels the columns run to 101, and a click at 99 already sets
    // 100.0.
    const BaseUnits base = ComputeBaseUnits(w.Window()->font());
    QCOMPARE(base.x, 7);
    QCOMPARE(base.y, 13);
    QCOMPARE(w.Gauge(1)->width(), 102);
  }

  // Every box has its sunken edge; only "牙" has a plain border around it as well.
  void onlySkill38sBoxHasAPlainBorder_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<bool>("border");
    // Takes the bordered box, its two neighbours and both ends of the list.
    for (int skill : {1, 37, 38, 39, 60}) QTest::addRow("skill %d", skill) << skill << (skill == 38);
  }
  void onlySkill38sBoxHasAPlainBorder() {
    QFETCH(int, skill);
    QFETCH(bool, border);
    PlannerWindow w;
    const QImage box = w.Edit(skill)->grab().toImage();
    const QColor edge(0x82, 0x87, 0x90);
    // Half way down, the pixels at the sides are clear of the corners and of the top and bottom
    // edges.
    const int middle = box.height() / 2;
    QCOMPARE(QColor(box.pixel(0, middle)), border ? QColor(Qt::black) : edge);
    QCOMPARE(QColor(box.pixel(box.width() - 1, middle)), border ? QColor(Qt::black) : edge);
    // One pixel further in, the box of skill 38 shows the sunken edge that the others have at
    // pixel 0, since the black border pushes it inwards. The others are already white here.
    QCOMPARE(QColor(box.pixel(1, middle)), border ? edge : QColor(Qt::white));
  }

  void systemCommandSixteenOpensTheAboutBox() {
    PlannerWindow w;
    QString caption, texts;
    // Has to be set before the command is sent: SendMessage returns only when the modal box
    // closes, and the box's own event loop fires this timer. The click on OK then lets the test go
    // on.
    QTimer::singleShot(0, [&] {
      QWidget* about = QApplication::activeModalWidget();
      QVERIFY(about);
      caption = about->windowTitle();
      for (auto* label : about->findChildren<NativeStatic*>()) texts += QString::fromStdString(label->Text());
      auto* ok = about->findChild<QPushButton*>();
      QVERIFY(ok);
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    w.dlg.SendMessage(WM_SYSCOMMAND, 0x0010, 0);
    QCOMPARE(caption, QStringLiteral("Tarnwick2のﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(texts, QStringLiteral("Tarnwick2 Version 1.0"));
    QVERIFY(w.Window()->isVisible());
  }

  // The desktop pairs the window with the desktop entry the package installs by this name.
  void theDesktopKnowsTheWindowByItsDesktopEntry() {
    // The macro must expand to a quoted string, because it is joined to "/" at compile time.
    const QString entry = QStringLiteral(TW_PACKAGING_DIR "/") + QGuiApplication::desktopFileName() +
                          QStringLiteral(".desktop");
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
  }

  void closeBoxEndsTheWindowWithCancel() {
    PlannerWindow w;
    w.Window()->close();
    QVERIFY(!w.Window()->isVisible());
    QCOMPARE(w.dlg.Result(), IDCANCEL);
  }

  // Without the window's message filter, the dialog's keys would end it with IDOK or IDCANCEL.
  void enterAndEscapeLeaveTheWindowOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }

  void enterAndEscapeLeaveTheWindowOpen() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PlannerWindow w;
    // The same window serves both rounds, so the memo's turn also shows that the key in the edit
    // box left it working.
    for (QWidget* focus : {static_cast<QWidget*>(w.Edit(1)), static_cast<QWidget*>(w.Memo())}) {
      focus->setFocus(Qt::TabFocusReason);
      QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
      QVERIFY(w.Window()->isVisible());
      QCOMPARE(w.dlg.Result(), 0);
    }
    // A Return that reached the memo as text would have left a line break here.
    QVERIFY(w.Memo()->ShownText().isEmpty());
  }
};

TW_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
