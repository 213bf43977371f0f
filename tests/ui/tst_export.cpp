// The text export from the menu: a cancelled dialog writes nothing, a confirmed one writes
// the listing and leaves the current build file as it was.

#include "tests/support/file_test_support.h"
#include "tests/support/window_state.h"

class ExportTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void cancelledExportWritesNothing() {
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});
    QVERIFY(m_files.Entries().isEmpty());
    QVERIFY(w.modals.boxes.empty());
  }

  void exportWritesTheListingAndLeavesTheCurrentFile() {
    PlannerWindow w;
    WriteBytes(m_files.File("a.moe"), "10.0,20.0,0.04,150.0\r\nmemo line\r\n");
    w.modals.paths.push_back(Path(m_files.File("a.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("out")));

    w.modals.paths.push_back(Path(m_files.File("out/x.txt")));
    w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT);
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("reference")));
    QCOMPARE(io::ExportBuildText(Path(m_files.File("reference/x.txt")), w.dlg.Build()), io::SaveResult::kOk);
    const QByteArray exported = ReadBytes(m_files.File("out/x.txt"));
    QCOMPARE(exported, ReadBytes(m_files.File("reference/x.txt")));
    QVERIFY(exported.contains("memo line"));
    QCOMPARE(g_strFilePath, Path(m_files.File("a.moe")));

    // Save still writes the opened build file; the export is left as it was.
    w.Type(1, QStringLiteral("60"));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(FileValue(ReadBytes(m_files.File("a.moe")), model::Skill(1).filePosition), QByteArray("60.0"));
    QCOMPARE(ReadBytes(m_files.File("out/x.txt")), exported);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{2});
    QVERIFY(w.modals.boxes.empty());
  }
};

TW_TEST_MAIN(ExportTest)
#include "tst_export.moc"
