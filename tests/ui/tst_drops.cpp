// Files dropped on the window, delivered to the widget under the pointer as the toolkit
// does, with names that are bytes.

#include "tests/support/file_test_support.h"
#include "tests/support/window_state.h"

class DropsTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void droppedFilesLoadEachBuildFileInTurn() {
    PlannerWindow w;
    WriteBytes(m_files.File("first.moe"), ValueLine("5.0") + "\r\nfirst\r\n");
    WriteBytes(m_files.File("notes.txt"), ValueLine("99.0") + "\r\ntext\r\n");
    // Reaches only positions 0 and 1 (skills 26 and 13): the rest keep what the first file gave.
    WriteBytes(m_files.File("second.moe"), "10.0,20.0\r\nsecond\r\n");
    Drop(w.Window(), {m_files.File("first.moe"), m_files.File("notes.txt"), m_files.File("second.moe")});

    for (int k = 1; k <= model::kSkillCount; ++k) {
      const float expected = k == 26 ? 10.0f : k == 13 ? 20.0f : 5.0f;
      QCOMPARE(w.Value(k), expected);
    }
    QCOMPARE(w.Edit(26)->text(), QStringLiteral("10.0"));
    QCOMPARE(w.Gauge(13)->Position(), 200);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("second"));
    QCOMPARE(w.Total(), QStringLiteral("320.0\t/ 850.0"));
    QCOMPARE(g_strFilePath, Path(m_files.File("second.moe")));
    QVERIFY(w.modals.boxes.empty());
  }

  void dropTakesOnlyTheExactLastExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("capitals") << "b.MOE" << false;
    QTest::newRow("mixed case") << "c.Moe" << false;
    QTest::newRow("earlier dot") << "a.b.moe" << true;
    QTest::newRow("further extension") << "a.moe.txt" << false;
    QTest::newRow("no extension") << "moe" << false;
    QTest::newRow("name is the extension") << ".moe" << true;
  }

  void dropTakesOnlyTheExactLastExtension() {
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    PlannerWindow w;
    WriteBytes(m_files.File(name), ValueLine("7.0") + "\r\ndropped\r\n");
    Drop(w.Window(), {m_files.File(name)});
    QCOMPARE(w.Value(1), loaded ? 7.0f : 0.0f);
    QCOMPARE(w.Memo()->ShownText(), loaded ? QStringLiteral("dropped") : QString());
    QCOMPARE(g_strFilePath, loaded ? Path(m_files.File(name)) : std::string());
    QVERIFY(w.modals.boxes.empty());
  }

  void droppedFolderNamedLikeABuildFileFailsAndBecomesCurrent() {
    PlannerWindow w;
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("x.moe")));
    QTest::mouseClick(w.Window()->Client(), Qt::LeftButton);  // shows the total
    const QStringList before = WindowState(w.dlg);
    Drop(w.Window(), {m_files.File("x.moe")});
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(w.modals.boxes[0].text, std::string("読み込みファイルのオープンに失敗しました。"));
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    QCOMPARE(g_strFilePath, Path(m_files.File("x.moe")));
    QStringList after = WindowState(w.dlg);
    after.removeLast();
    QStringList expected = before;
    expected.removeLast();
    QCOMPARE(after, expected);

    // A file that fails does not stop the next one of the same drop.
    WriteBytes(m_files.File("good.moe"), ValueLine("3.0") + "\r\n\r\n");
    Drop(w.Window(), {m_files.File("x.moe"), m_files.File("good.moe")});
    QCOMPARE(w.modals.boxes.size(), std::size_t{2});
    QCOMPARE(w.Value(60), 3.0f);
    QCOMPARE(g_strFilePath, Path(m_files.File("good.moe")));
  }

  // Wherever the files are let go, the window takes them: no control takes the drag as text,
  // the memo being typed in and the value being typed stay as they were, and only the window
  // loads. A file that is no build file is skipped, so that nothing at all changes.
  void dropAnywhereOnTheWindowGoesToTheWindow_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    for (const char* where : {"memo", "edit box", "spin", "gauge", "label", "background"}) {
      QTest::addRow("%s, build file", where) << where << "d.moe";
      QTest::addRow("%s, other file", where) << where << "d.txt";
    }
  }

  void dropAnywhereOnTheWindowGoesToTheWindow() {
    QFETCH(QString, where);
    QFETCH(QString, name);
    PlannerWindow w;
    const bool build = name.endsWith(QStringLiteral(".moe"));
    WriteBytes(m_files.File(name), ValueLine("4.5") + "\r\ndropped memo\r\n");
    Paste(w.Memo(), QStringLiteral("my notes"));
    w.Type(3, QStringLiteral("12.5"));
    const QStringList before = WindowState(w.dlg);
    QWidget* control = where == "memo"       ? static_cast<QWidget*>(w.Memo())
                       : where == "edit box" ? static_cast<QWidget*>(w.Edit(3))
                       : where == "spin"     ? static_cast<QWidget*>(w.Spin(3))
                       : where == "gauge"    ? static_cast<QWidget*>(w.Gauge(3))
                       : where == "label"    ? Label(w.Window(), "攻撃回避")
                                             : nullptr;
    const QPoint at = control ? control->mapTo(w.Window(), control->rect().center()) : Background(w.Window());
    if (where == "label") QVERIFY(control);
    QVERIFY(DropFilesAt(w.Window(), at, {QFile::encodeName(m_files.File(name))}));

    if (!build) {
      QCOMPARE(WindowState(w.dlg), before);
      QCOMPARE(w.Edit(3)->text(), QStringLiteral("12.5"));
      return;
    }
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("dropped memo"));
    for (int k = 1; k <= model::kSkillCount; ++k) QCOMPARE(w.Edit(k)->text(), QStringLiteral("4.5"));
    QCOMPARE(w.Value(3), 4.5f);
    QCOMPARE(g_strFilePath, Path(m_files.File(name)));
    QVERIFY(w.modals.boxes.empty());
  }

  // A name is bytes: one from an archive made on the other platform (code page 932) or one
  // with blanks reaches the file as it was given, from the command line or from a drop, and
  // Save writes that same file rather than a new one beside it.
  void fileNamesAreBytes_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("dropped");
    const QByteArray names[] = {"\x83\x65\x83\x58\x83\x67.moe", "my build 1.moe", "\x83\x65 \x83\x58 %41.moe"};
    for (const QByteArray& name : names) {
      QTest::addRow("%s, command line", name.toHex().constData()) << name << false;
      QTest::addRow("%s, dropped", name.toHex().constData()) << name << true;
    }
  }

  void fileNamesAreBytes() {
    QFETCH(QByteArray, name);
    QFETCH(bool, dropped);
    const std::string folder = QFile::encodeName(m_files.Dir()).toStdString();
    const std::string path = folder + "/" + name.toStdString();
    WriteFileAt(path, ValueLine("6.0") + "\r\nbytes\r\n");
    std::unique_ptr<PlannerWindow> w = std::make_unique<PlannerWindow>(dropped ? std::string() : path);
    if (dropped) QVERIFY(DropFilesAt(w->Window(), Background(w->Window()), {QByteArray::fromStdString(path)}));
    QCOMPARE(w->Value(1), 6.0f);
    QCOMPARE(w->Memo()->ShownText(), QStringLiteral("bytes"));
    QCOMPARE(g_strFilePath, path);
    QVERIFY(w->modals.boxes.empty());

    w->Type(1, QStringLiteral("60"));
    w->ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(FileValue(ReadFileAt(path), model::Skill(1).filePosition), QByteArray("60.0"));
    QCOMPARE(NamesIn(folder), std::vector<std::string>{name.toStdString()});
    QVERIFY(w->modals.dialogs.empty());
  }

  void longDroppedPathIsUsedWhole() {
    PlannerWindow w;
    const QString folder = m_files.File(QString(60, QLatin1Char('f')));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + QString(50, QLatin1Char('n')) + QStringLiteral(".moe");
    QVERIFY(path.toUtf8().size() > 99);
    WriteBytes(path, ValueLine("2.5") + "\r\nlong\r\n");
    Drop(w.Window(), {path});
    QCOMPARE(w.Value(1), 2.5f);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("long"));
    QCOMPARE(g_strFilePath, Path(path));
    QVERIFY(w.modals.boxes.empty());
  }

  // A target that cannot be written is reported by its command's message; nothing is written
  // and no temporary file is left beside it.
};

TW_TEST_MAIN(DropsTest)
#include "tst_drops.moc"
