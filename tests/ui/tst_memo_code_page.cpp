// The memo through save and load: its line breaks, its bytes kept when not edited, and
// characters the code page cannot hold.

#include "tests/support/file_test_support.h"
#include "tests/support/window_state.h"

class MemoCodePageTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void multiLineMemoSurvivesSaveAndReload_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("line2");
    QTest::newRow("two lines") << "first line\nsecond line" << QByteArray("first line\r\r\nsecond line\r\n");
    QTest::newRow("blank line inside") << "a\n\n b" << QByteArray("a\r\r\n\r\r\n b\r\n");
    QTest::newRow("ends with a break") << "a\n" << QByteArray("a\r\r\n\r\n");
    QTest::newRow("pasted with CR LF") << "x\r\ny" << QByteArray("x\r\r\ny\r\n");
    QTest::newRow("code page text") << "～①\nｱ髙"
                                    << QByteArray("\x81\x60\x87\x40\r\r\n\xb1\xfb\xfc\r\n");
  }

  void multiLineMemoSurvivesSaveAndReload() {
    QFETCH(QString, pasted);
    QFETCH(QByteArray, line2);
    PlannerWindow w;
    Paste(w.Memo(), pasted);
    QTest::keyClick(w.Memo(), Qt::Key_Return);  // Enter never reaches the memo
    QString shown = pasted;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(w.Memo()->ShownText(), shown);

    w.modals.paths.push_back(Path(m_files.File("m.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    const QByteArray saved = ReadBytes(m_files.File("m.moe"));
    QCOMPARE(saved, ValueLine("0.0") + "\r\n" + line2);

    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    w.modals.paths.push_back(Path(m_files.File("m.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->ShownText(), shown);
    QString stored = shown;
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(w.dlg.Build().m_strMemo, rt::Utf8ToCp932(stored.toStdString()));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(m_files.File("m.moe")), saved);
    QVERIFY(w.modals.boxes.empty());
  }

  // A memo with a byte that is no character and the other vendor's code for "髙" (EE E0
  // beside FB FC): the box shows it as text, and passing through the box without editing
  // leaves the file's bytes as they were.
  void openedMemoSavesBackByteForByteWhenNotEdited() {
    const QByteArray file = ValueLine("0.0") + "\r\na\x80" "b\xEE\xE0" "c\xFB\xFC\r\n";
    WriteBytes(m_files.File("v.moe"), file);
    PlannerWindow w;
    w.modals.paths.push_back(Path(m_files.File("v.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("a?b髙c髙"));
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(m_files.File("v.moe")), file);
    QVERIFY(w.modals.boxes.empty());
  }

  // Once the memo is edited, the file holds what the box shows.
  void editedMemoSavesWhatTheBoxShows() {
    WriteBytes(m_files.File("v.moe"), ValueLine("0.0") + "\r\na\x80" "b\xEE\xE0\r\n");
    PlannerWindow w;
    w.modals.paths.push_back(Path(m_files.File("v.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    w.Memo()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), "d");
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("a?b髙d"));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    const QByteArray saved = ReadBytes(m_files.File("v.moe"));
    QCOMPARE(saved, ValueLine("0.0") + "\r\na?b\xFB\xFC" "d\r\n");
    const QByteArray line2 = saved.mid(saved.indexOf("\r\n") + 2).chopped(2);
    QCOMPARE(QString::fromStdString(rt::Cp932ToUtf8(line2.toStdString())), w.Memo()->ShownText());
    QVERIFY(w.modals.boxes.empty());
  }

  // What the file's code page cannot hold is replaced as it enters a box, so the box already
  // shows what the file will hold.
  void pastedCharactersTheFileCannotHoldAreReplacedVisibly_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << QStringLiteral("a?b");
    QTest::newRow("euro sign") << QStringLiteral("5€") << QStringLiteral("5?");
    QTest::newRow("wave dash stored as the full-width tilde") << QStringLiteral("\u301C") << QStringLiteral("～");
    QTest::newRow("code page text stays") << QStringLiteral("～①髙ｱ") << QStringLiteral("～①髙ｱ");
  }

  void pastedCharactersTheFileCannotHoldAreReplacedVisibly() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    PlannerWindow w;
    Paste(w.Edit(2), pasted);
    QCOMPARE(w.Edit(2)->text(), shown);
    Paste(w.Memo(), pasted);
    QCOMPARE(w.Memo()->ShownText(), shown);

    w.modals.paths.push_back(Path(m_files.File("e.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    w.modals.paths.push_back(Path(m_files.File("e.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->ShownText(), shown);
  }
};

TW_TEST_MAIN(MemoCodePageTest)
#include "tst_memo_code_page.moc"
