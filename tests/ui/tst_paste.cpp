// Pasting into the memo box and the skill boxes, by key and from a box's own menu, as a person
// does: a clipboard without text pastes nothing and leaves the box and its selection as they
// were; text comes in with what the file's code page cannot hold replaced.

#include "tests/support/ui_test_support.h"

#include <QClipboard>
#include <QMimeData>

#include "tests/support/popup_menus.h"

namespace {

// What the clipboard holds. A desktop session's clipboard gives data without a single format
// when nothing was copied yet or the program that copied has ended; the offscreen platform
// gives no data at all after clear().
enum class Held { kNoData, kNoFormat, kImageOnly, kEmptyText, kText };

void FillClipboard(Held held, const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  switch (held) {
    case Held::kNoData:
      delete data;
      clipboard->clear();
      QVERIFY(!clipboard->mimeData());
      return;
    case Held::kNoFormat:
      break;
    case Held::kImageOnly:
      data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
      break;
    case Held::kEmptyText:
      data->setText(QString());
      break;
    case Held::kText:
      data->setText(text);
      break;
  }
  clipboard->setMimeData(data);
  QVERIFY(clipboard->mimeData());
}

enum class Way { kCtrlV, kShiftInsert, kMenu };

// The box's own menu, opened by a right click in the box; its paste entry clicked. A disabled
// entry takes no click, and the menu is then closed with Escape.
void PasteFromMenu(PlannerWindow& w, QWidget* box) {
  bool found = false;
  PopupsDuring(w.Window(), [&] { RightClick(w, box); }, [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (!action->text().startsWith(QStringLiteral("貼り付け"))) continue;
      found = true;
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
      break;
    }
    if (QApplication::activePopupWidget() == menu) QTest::keyClick(menu, Qt::Key_Escape);
  });
  QVERIFY2(found, "the box's menu has no paste entry");
}

void PasteBy(PlannerWindow& w, QWidget* box, Way way) {
  switch (way) {
    case Way::kCtrlV:
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Way::kShiftInsert:
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Way::kMenu:
      PasteFromMenu(w, box);
      break;
  }
}

// The text a box shows and the part of it that is selected.
struct Shown {
  QString text, selected;
  bool operator==(const Shown&) const = default;
};

char* toString(const Shown& shown) {
  return QTest::toString(QStringLiteral("\"%1\", selected \"%2\"").arg(shown.text, shown.selected));
}

Shown ShownIn(QWidget* box) {
  if (auto* memo = qobject_cast<NativeMemo*>(box)) return {memo->ShownText(), memo->textCursor().selectedText()};
  auto* edit = qobject_cast<QLineEdit*>(box);
  return {edit->text(), edit->selectedText()};
}

}  // namespace

Q_DECLARE_METATYPE(Held)
Q_DECLARE_METATYPE(Way)

class PasteTest : public QObject {
  Q_OBJECT

  // A box clicked into, typed into and its whole text selected: a paste would replace it.
  static QWidget* PreparedBox(PlannerWindow& w, bool memo) {
    QWidget* box = memo ? static_cast<QWidget*>(w.Memo()) : w.Edit(1);
    w.ClickAt(box, box->rect().center());  // through the window, as a person clicks
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("12.5"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    return box;
  }

 private slots:
  void aClipboardWithoutTextPastesNothing_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<Held>("held");
    QTest::addColumn<Way>("way");
    const std::pair<const char*, Held> helds[] = {{"no data", Held::kNoData},
                                                  {"data without a format", Held::kNoFormat},
                                                  {"an image only", Held::kImageOnly},
                                                  {"empty text", Held::kEmptyText}};
    const std::pair<const char*, Way> ways[] = {{"Ctrl+V", Way::kCtrlV}, {"Shift+Insert", Way::kShiftInsert}, {"menu", Way::kMenu}};
    for (bool memo : {true, false}) {
      for (const auto& [heldName, held] : helds) {
        for (const auto& [wayName, way] : ways) {
          QTest::addRow("%s, %s, %s", memo ? "memo" : "skill box", heldName, wayName) << memo << held << way;
        }
      }
    }
  }

  void aClipboardWithoutTextPastesNothing() {
    QFETCH(bool, memo);
    QFETCH(Held, held);
    QFETCH(Way, way);
    PlannerWindow w;
    w.Window()->move(0, 0);
    QWidget* box = PreparedBox(w, memo);
    const Shown before = ShownIn(box);
    QCOMPARE(before, (Shown{QStringLiteral("12.5"), QStringLiteral("12.5")}));
    FillClipboard(held, QString());
    PasteBy(w, box, way);
    QCOMPARE(ShownIn(box), before);
    QCOMPARE(QApplication::focusWidget(), box);
    // The window goes on taking keys into the box.
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(ShownIn(box).text, QStringLiteral("7"));
  }

  // Text replaces the selection, each way; what the code page cannot hold shows as "?".
  void textIsPasted_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const std::pair<const char*, Way> ways[] = {{"Ctrl+V", Way::kCtrlV}, {"Shift+Insert", Way::kShiftInsert}, {"menu", Way::kMenu}};
    for (bool memo : {true, false}) {
      for (const auto& [wayName, way] : ways) {
        const char* box = memo ? "memo" : "skill box";
        QTest::addRow("%s, %s, code page text", box, wayName) << memo << way << QStringLiteral("45.5髙") << QStringLiteral("45.5髙");
        QTest::addRow("%s, %s, an emoji", box, wayName) << memo << way << QStringLiteral("4\U0001F600") << QStringLiteral("4?");
      }
    }
  }

  void textIsPasted() {
    QFETCH(bool, memo);
    QFETCH(Way, way);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    PlannerWindow w;
    w.Window()->move(0, 0);
    QWidget* box = PreparedBox(w, memo);
    FillClipboard(Held::kText, pasted);
    PasteBy(w, box, way);
    QCOMPARE(ShownIn(box), (Shown{shown, QString()}));
  }
};

TW_TEST_MAIN(PasteTest)
#include "tst_paste.moc"
