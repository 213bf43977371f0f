// The file commands and the start-up load, driven through the real menu items and answered
// dialogs: which file is current, what is written, and what is reported.

#include "tests/support/file_test_support.h"
#include "tests/support/window_state.h"

class FileCommandsTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void newAfterOpenThenSaveOverwritesTheOpenedFileWithoutAQuestion() {
    QCOMPARE(kEmptyBuildFile.size(), 243);
    PlannerWindow w;
    WriteBytes(m_files.File("a.moe"), ValueLine("5.0") + "\r\nnote\r\n");
    w.modals.paths.push_back(Path(m_files.File("a.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Value(1), 5.0f);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("note"));
    QCOMPARE(w.Total(), QStringLiteral("300.0\t/ 850.0"));

    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    for (int k = 1; k <= model::kSkillCount; ++k) {
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("0.0"));
      QCOMPARE(w.Spin(k)->Position(), 0);
      QCOMPARE(w.Gauge(k)->Position(), 0);
      QCOMPARE(w.Value(k), 0.0f);
    }
    QVERIFY(w.Memo()->ShownText().isEmpty());
    QVERIFY(w.dlg.Build().m_strMemo.empty());
    QCOMPARE(g_strFilePath, Path(m_files.File("a.moe")));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(m_files.File("a.moe")), kEmptyBuildFile);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});  // only the Open dialog
    QVERIFY(w.modals.boxes.empty());
  }

  void saveWithoutACurrentFileAsksForANameAndCancelledWritesNothing() {
    PlannerWindow w;
    w.Type(1, QStringLiteral("12"));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});
    QVERIFY(!w.modals.dialogs[0].open);
    QVERIFY(m_files.Entries().isEmpty());
    QVERIFY(g_strFilePath.empty());

    // Answered, the same command saves under the chosen name, with the value still being typed.
    w.modals.paths.push_back(Path(m_files.File("b.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{2});
    QCOMPARE(g_strFilePath, Path(m_files.File("b.moe")));
    QCOMPARE(FileValue(ReadBytes(m_files.File("b.moe")), model::Skill(1).filePosition), QByteArray("12.0"));
  }

  void cancelledOpenAndSaveAsChangeNothing() {
    PlannerWindow w;
    const QByteArray bytes = ValueLine("7.5") + "\r\nkept\r\n";
    WriteBytes(m_files.File("c.moe"), bytes);
    w.modals.paths.push_back(Path(m_files.File("c.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    const QStringList before = WindowState(w.dlg);

    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{3});
    QCOMPARE(WindowState(w.dlg), before);
    QCOMPARE(m_files.Entries(), QStringList{QStringLiteral("c.moe")});
    QCOMPARE(ReadBytes(m_files.File("c.moe")), bytes);
    QVERIFY(w.modals.boxes.empty());
  }

  void dialogsAskWithTheirFlagsExtensionsAndFilters() {
    PlannerWindow w;
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT);
    const std::string buildFilter = "MoEスキル構成ファイル(*.moe)|*.moe|すべてのファイル(*.*)|*.*||";
    const std::string textFilter = "MoEスキル構成ファイル（テキスト形式）(*.txt)|*.txt|すべてのファイル(*.*)|*.*||";
    struct Expected {
      bool open;
      const char* defaultExt;
      DWORD flags;
      std::string filter;
    };
    const Expected expected[] = {
        {true, ".moe", 0x1000, buildFilter},
        {false, ".moe", 6, buildFilter},
        {false, ".txt", 6, textFilter},
    };
    QCOMPARE(w.modals.dialogs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const FileDialogRequest& r = w.modals.dialogs[i];
      QCOMPARE(r.open, expected[i].open);
      QCOMPARE(r.defaultExt, std::string(expected[i].defaultExt));
      QCOMPARE(r.flags, expected[i].flags);
      QCOMPARE(r.filter, expected[i].filter);
    }
    QVERIFY(m_files.Entries().isEmpty());
  }

  void unwritableTargetsAreReported_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const QString write = QStringLiteral("書き込みファイルの作成に失敗しました。");
    const QString exportText = QStringLiteral("出力ファイルの作成に失敗しました。");
    QTest::newRow("save as, read-only file") << ID_FILE_SAVE_AS_BUILD << "ro.moe" << write;
    QTest::newRow("save as, missing folder") << ID_FILE_SAVE_AS_BUILD << "missing/n.moe" << write;
    QTest::newRow("save as, folder in its place") << ID_FILE_SAVE_AS_BUILD << "dir.moe" << write;
    QTest::newRow("export, read-only file") << ID_FILE_EXPORT_TEXT << "ro.moe" << exportText;
    QTest::newRow("export, missing folder") << ID_FILE_EXPORT_TEXT << "missing/n.txt" << exportText;
  }

  void unwritableTargetsAreReported() {
    QFETCH(unsigned, command);
    QFETCH(QString, target);
    QFETCH(QString, message);
    PlannerWindow w;
    WriteBytes(m_files.File("ro.moe"), "old\r\n");
    QVERIFY(QFile::setPermissions(m_files.File("ro.moe"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("dir.moe")));
    w.Type(1, QStringLiteral("50"));
    const QStringList entries = m_files.Entries();

    w.modals.paths.push_back(Path(m_files.File(target)));
    w.ChooseMenuCommand(command);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), message);
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    QCOMPARE(ReadBytes(m_files.File("ro.moe")), QByteArray("old\r\n"));
    QCOMPARE(m_files.Entries(), entries);
    QVERIFY(QDir(m_files.File("dir.moe")).isEmpty());
    // Save As makes the chosen file current before it writes; the export never does.
    QCOMPARE(g_strFilePath, command == ID_FILE_SAVE_AS_BUILD ? Path(m_files.File(target)) : std::string());
    QCOMPARE(w.Value(1), 50.0f);
  }

  // A confirmed dialog that cannot name the chosen file in its bytes gives no path: the
  // command reports the file as one it cannot read or make, and touches no file.
  void nameTheDialogCannotCarryIsReported_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("open") << ID_FILE_OPEN_BUILD << QStringLiteral("読み込みファイルのオープンに失敗しました。");
    QTest::newRow("save as") << ID_FILE_SAVE_AS_BUILD << QStringLiteral("書き込みファイルの作成に失敗しました。");
    QTest::newRow("export") << ID_FILE_EXPORT_TEXT << QStringLiteral("出力ファイルの作成に失敗しました。");
  }

  void nameTheDialogCannotCarryIsReported() {
    QFETCH(unsigned, command);
    QFETCH(QString, message);
    WriteBytes(m_files.File("a.moe"), ValueLine("5.0") + "\r\nopened\r\n");
    PlannerWindow w(Path(m_files.File("a.moe")));
    w.Type(1, QStringLiteral("50"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    const QStringList before = WindowState(w.dlg);
    w.modals.paths.push_back(std::string());
    w.ChooseMenuCommand(command);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), message);
    QCOMPARE(WindowState(w.dlg), before);
    QCOMPARE(m_files.Entries(), QStringList{QStringLiteral("a.moe")});
    QCOMPARE(ReadBytes(m_files.File("a.moe")), ValueLine("5.0") + "\r\nopened\r\n");
  }

  void startUpLoadShowsTheBuildAtOnce() {
    WriteBytes(m_files.File("start.moe"), ValueLine("1.5") + "\r\nstart memo\r\n");
    PlannerWindow w(Path(m_files.File("start.moe")));
    auto* window = qobject_cast<NativeDialog*>(WidgetOf(w.dlg.GetSafeHwnd()));
    for (const model::SkillInfo& s : model::kSkills) {
      QCOMPARE(qobject_cast<NativeEdit*>(window->Item(s.editId))->text(), QStringLiteral("1.5"));
      QCOMPARE(qobject_cast<NativeSpin*>(window->Item(s.spinId))->Position(), 1);
      QCOMPARE(qobject_cast<NativeProgress*>(window->Item(s.gaugeId))->Position(), 15);
    }
    QCOMPARE(qobject_cast<NativeMemo*>(window->Item(IDC_MEMO))->ShownText(), QStringLiteral("start memo"));
    QCOMPARE(QString::fromStdString(dynamic_cast<NativeWindow*>(window->Item(IDC_TOTAL))->Text()),
             QStringLiteral("90.0\t/ 850.0"));
    QVERIFY(w.modals.boxes.empty());
  }

  void startUpWithAMissingFileShowsTheEmptyBuildAndSaveCreatesIt() {
    PlannerWindow w(Path(m_files.File("missing.moe")));
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(w.modals.boxes[0].text, std::string("読み込みファイルのオープンに失敗しました。"));
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    auto* window = qobject_cast<NativeDialog*>(WidgetOf(w.dlg.GetSafeHwnd()));
    for (const model::SkillInfo& s : model::kSkills) {
      QCOMPARE(qobject_cast<NativeEdit*>(window->Item(s.editId))->text(), QStringLiteral("0.0"));
    }
    QCOMPARE(g_strFilePath, Path(m_files.File("missing.moe")));

    QVERIFY(TriggerMenuItem(w.dlg, ID_FILE_SAVE_BUILD));
    QVERIFY(w.modals.dialogs.empty());
    QCOMPARE(ReadBytes(m_files.File("missing.moe")), kEmptyBuildFile);
  }

  // The memo box takes a line break only from a paste; every break reaches the file as
  // CR CR LF and comes back from it as the box held it.
};

TW_TEST_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
