// The file commands, dropped files and the text export, driven through the real menu items,
// answered dialogs and drops sent to the window.

#include "tests/support/ui_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "io/text_export.h"
#include "runtime/code_page.h"
#include "ui/current_file.h"
#include "ui/messages.h"
#include "tests/support/window_state.h"

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Line 1 of a build file with every one of the 60 values written as `value`.
QByteArray ValueLine(const char* value) {
  QByteArrayList fields;
  for (int i = 0; i < model::kSkillCount; ++i) fields << value;
  return fields.join(',');
}

const QByteArray kEmptyBuildFile = ValueLine("0.0") + "\r\n\r\n";

// Field `position` of line 1 of a build file.
QByteArray FileValue(const QByteArray& file, int position) {
  return file.left(file.indexOf("\r\n")).split(',').value(position);
}

std::string Path(const QString& path) { return path.toStdString(); }

// A point of the window's background, between the first two groups of rows.
QPoint Background(NativeDialog* window) { return window->Client()->mapTo(window, QPoint(122, 187)); }

// Files dropped on the window's background as a file manager drops them.
void Drop(NativeDialog* window, const QStringList& paths) {
  QList<QByteArray> names;
  for (const QString& path : paths) names << QFile::encodeName(path);
  QVERIFY(DropFilesAt(window, Background(window), names));
}

QWidget* Label(NativeDialog* window, const char* text) {
  for (auto* label : window->Client()->findChildren<NativeStatic*>()) {
    if (label->Text() == text) return label;
  }
  return nullptr;
}

// Files whose names are bytes, not text.
void WriteFileAt(const std::string& path, const QByteArray& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes.toStdString();
  QVERIFY(file.good());
}

QByteArray ReadFileAt(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return QByteArray("<missing>");
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Replaces a box's text by a paste: Ctrl+A, then Ctrl+V.
void Paste(QWidget* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_root;
  QString m_dir;  // a fresh, empty folder for each test

  QString File(const QString& name) const { return m_dir + QLatin1Char('/') + name; }
  QStringList Entries() const { return QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

 private slots:
  void init() {
    static int n = 0;
    m_dir = m_root.path() + QStringLiteral("/case%1").arg(++n);
    QVERIFY(QDir().mkpath(m_dir));
  }

  void newAfterOpenThenSaveOverwritesTheOpenedFileWithoutAQuestion() {
    QCOMPARE(kEmptyBuildFile.size(), 243);
    PlannerWindow w;
    WriteBytes(File("a.moe"), ValueLine("5.0") + "\r\nnote\r\n");
    w.modals.paths.push_back(Path(File("a.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Value(1), 5.0f);
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("note"));
    QCOMPARE(w.Total(), QStringLiteral("300.0\t/ 850.0"));

    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    for (int k = 1; k <= model::kSkillCount; ++k) {
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("0.0"));
      QCOMPARE(w.Spin(k)->Position(), 0);
      QCOMPARE(w.Gauge(k)->Position(), 0);
      QCOMPARE(w.Value(k), 0.0f);
    }
    QVERIFY(w.Memo()->toPlainText().isEmpty());
    QVERIFY(w.dlg.Build().m_strMemo.empty());
    QCOMPARE(g_strFilePath, Path(File("a.moe")));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(File("a.moe")), kEmptyBuildFile);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});  // only the Open dialog
    QVERIFY(w.modals.boxes.empty());
  }

  void saveWithoutACurrentFileAsksForANameAndCancelledWritesNothing() {
    PlannerWindow w;
    w.Type(1, QStringLiteral("12"));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});
    QVERIFY(!w.modals.dialogs[0].open);
    QVERIFY(Entries().isEmpty());
    QVERIFY(g_strFilePath.empty());

    // Answered, the same command saves under the chosen name, with the value still being typed.
    w.modals.paths.push_back(Path(File("b.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{2});
    QCOMPARE(g_strFilePath, Path(File("b.moe")));
    QCOMPARE(FileValue(ReadBytes(File("b.moe")), model::Skill(1).filePosition), QByteArray("12.0"));
  }

  void cancelledOpenAndSaveAsChangeNothing() {
    PlannerWindow w;
    const QByteArray bytes = ValueLine("7.5") + "\r\nkept\r\n";
    WriteBytes(File("c.moe"), bytes);
    w.modals.paths.push_back(Path(File("c.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    const QStringList before = WindowState(w.dlg);

    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{3});
    QCOMPARE(WindowState(w.dlg), before);
    QCOMPARE(Entries(), QStringList{QStringLiteral("c.moe")});
    QCOMPARE(ReadBytes(File("c.moe")), bytes);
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
    QVERIFY(Entries().isEmpty());
  }

  void droppedFilesLoadEachBuildFileInTurn() {
    PlannerWindow w;
    WriteBytes(File("first.moe"), ValueLine("5.0") + "\r\nfirst\r\n");
    WriteBytes(File("notes.txt"), ValueLine("99.0") + "\r\ntext\r\n");
    // Reaches only positions 0 and 1 (skills 26 and 13): the rest keep what the first file gave.
    WriteBytes(File("second.moe"), "10.0,20.0\r\nsecond\r\n");
    Drop(w.Window(), {File("first.moe"), File("notes.txt"), File("second.moe")});

    for (int k = 1; k <= model::kSkillCount; ++k) {
      const float expected = k == 26 ? 10.0f : k == 13 ? 20.0f : 5.0f;
      QCOMPARE(w.Value(k), expected);
    }
    QCOMPARE(w.Edit(26)->text(), QStringLiteral("10.0"));
    QCOMPARE(w.Gauge(13)->Position(), 200);
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("second"));
    QCOMPARE(w.Total(), QStringLiteral("320.0\t/ 850.0"));
    QCOMPARE(g_strFilePath, Path(File("second.moe")));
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
    WriteBytes(File(name), ValueLine("7.0") + "\r\ndropped\r\n");
    Drop(w.Window(), {File(name)});
    QCOMPARE(w.Value(1), loaded ? 7.0f : 0.0f);
    QCOMPARE(w.Memo()->toPlainText(), loaded ? QStringLiteral("dropped") : QString());
    QCOMPARE(g_strFilePath, loaded ? Path(File(name)) : std::string());
    QVERIFY(w.modals.boxes.empty());
  }

  void droppedFolderNamedLikeABuildFileFailsAndBecomesCurrent() {
    PlannerWindow w;
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("x.moe")));
    QTest::mouseClick(w.Window()->Client(), Qt::LeftButton);  // shows the total
    const QStringList before = WindowState(w.dlg);
    Drop(w.Window(), {File("x.moe")});
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(w.modals.boxes[0].text, std::string("読み込みファイルのオープンに失敗しました。"));
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    QCOMPARE(g_strFilePath, Path(File("x.moe")));
    QStringList after = WindowState(w.dlg);
    after.removeLast();
    QStringList expected = before;
    expected.removeLast();
    QCOMPARE(after, expected);

    // A file that fails does not stop the next one of the same drop.
    WriteBytes(File("good.moe"), ValueLine("3.0") + "\r\n\r\n");
    Drop(w.Window(), {File("x.moe"), File("good.moe")});
    QCOMPARE(w.modals.boxes.size(), std::size_t{2});
    QCOMPARE(w.Value(60), 3.0f);
    QCOMPARE(g_strFilePath, Path(File("good.moe")));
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
    WriteBytes(File(name), ValueLine("4.5") + "\r\ndropped memo\r\n");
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
    QVERIFY(DropFilesAt(w.Window(), at, {QFile::encodeName(File(name))}));

    if (!build) {
      QCOMPARE(WindowState(w.dlg), before);
      QCOMPARE(w.Edit(3)->text(), QStringLiteral("12.5"));
      return;
    }
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("dropped memo"));
    for (int k = 1; k <= model::kSkillCount; ++k) QCOMPARE(w.Edit(k)->text(), QStringLiteral("4.5"));
    QCOMPARE(w.Value(3), 4.5f);
    QCOMPARE(g_strFilePath, Path(File(name)));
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
    const std::string folder = QFile::encodeName(m_dir).toStdString();
    const std::string path = folder + "/" + name.toStdString();
    WriteFileAt(path, ValueLine("6.0") + "\r\nbytes\r\n");
    std::unique_ptr<PlannerWindow> w = std::make_unique<PlannerWindow>(dropped ? std::string() : path);
    if (dropped) QVERIFY(DropFilesAt(w->Window(), Background(w->Window()), {QByteArray::fromStdString(path)}));
    QCOMPARE(w->Value(1), 6.0f);
    QCOMPARE(w->Memo()->toPlainText(), QStringLiteral("bytes"));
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
    const QString folder = File(QString(60, QLatin1Char('f')));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + QString(50, QLatin1Char('n')) + QStringLiteral(".moe");
    QVERIFY(path.toUtf8().size() > 99);
    WriteBytes(path, ValueLine("2.5") + "\r\nlong\r\n");
    Drop(w.Window(), {path});
    QCOMPARE(w.Value(1), 2.5f);
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("long"));
    QCOMPARE(g_strFilePath, Path(path));
    QVERIFY(w.modals.boxes.empty());
  }

  // A target that cannot be written is reported by its command's message; nothing is written
  // and no temporary file is left beside it.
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
    WriteBytes(File("ro.moe"), "old\r\n");
    QVERIFY(QFile::setPermissions(File("ro.moe"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("dir.moe")));
    w.Type(1, QStringLiteral("50"));
    const QStringList entries = Entries();

    w.modals.paths.push_back(Path(File(target)));
    w.ChooseMenuCommand(command);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), message);
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    QCOMPARE(ReadBytes(File("ro.moe")), QByteArray("old\r\n"));
    QCOMPARE(Entries(), entries);
    QVERIFY(QDir(File("dir.moe")).isEmpty());
    // Save As makes the chosen file current before it writes; the export never does.
    QCOMPARE(g_strFilePath, command == ID_FILE_SAVE_AS_BUILD ? Path(File(target)) : std::string());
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
    WriteBytes(File("a.moe"), ValueLine("5.0") + "\r\nopened\r\n");
    PlannerWindow w(Path(File("a.moe")));
    w.Type(1, QStringLiteral("50"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    const QStringList before = WindowState(w.dlg);
    w.modals.paths.push_back(std::string());
    w.ChooseMenuCommand(command);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), message);
    QCOMPARE(WindowState(w.dlg), before);
    QCOMPARE(Entries(), QStringList{QStringLiteral("a.moe")});
    QCOMPARE(ReadBytes(File("a.moe")), ValueLine("5.0") + "\r\nopened\r\n");
  }

  void startUpLoadShowsTheBuildAtOnce() {
    WriteBytes(File("start.moe"), ValueLine("1.5") + "\r\nstart memo\r\n");
    PlannerWindow w(Path(File("start.moe")));
    auto* window = qobject_cast<NativeDialog*>(w.dlg.GetSafeHwnd());
    for (const model::SkillInfo& s : model::kSkills) {
      QCOMPARE(qobject_cast<NativeEdit*>(window->Item(s.editId))->text(), QStringLiteral("1.5"));
      QCOMPARE(qobject_cast<NativeSpin*>(window->Item(s.spinId))->Position(), 1);
      QCOMPARE(qobject_cast<NativeProgress*>(window->Item(s.gaugeId))->Position(), 15);
    }
    QCOMPARE(qobject_cast<NativeMemo*>(window->Item(IDC_MEMO))->toPlainText(), QStringLiteral("start memo"));
    QCOMPARE(QString::fromStdString(dynamic_cast<NativeWindow*>(window->Item(IDC_TOTAL))->Text()),
             QStringLiteral("90.0\t/ 850.0"));
    QVERIFY(w.modals.boxes.empty());
  }

  void startUpWithAMissingFileShowsTheEmptyBuildAndSaveCreatesIt() {
    PlannerWindow w(Path(File("missing.moe")));
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(w.modals.boxes[0].text, std::string("読み込みファイルのオープンに失敗しました。"));
    QCOMPARE(w.modals.boxes[0].caption, ApplicationName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    auto* window = qobject_cast<NativeDialog*>(w.dlg.GetSafeHwnd());
    for (const model::SkillInfo& s : model::kSkills) {
      QCOMPARE(qobject_cast<NativeEdit*>(window->Item(s.editId))->text(), QStringLiteral("0.0"));
    }
    QCOMPARE(g_strFilePath, Path(File("missing.moe")));

    QVERIFY(TriggerMenuItem(w.dlg, ID_FILE_SAVE_BUILD));
    QVERIFY(w.modals.dialogs.empty());
    QCOMPARE(ReadBytes(File("missing.moe")), kEmptyBuildFile);
  }

  // The memo box takes a line break only from a paste; every break reaches the file as
  // CR CR LF and comes back from it as the box held it.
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
    QCOMPARE(w.Memo()->toPlainText(), shown);

    w.modals.paths.push_back(Path(File("m.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    const QByteArray saved = ReadBytes(File("m.moe"));
    QCOMPARE(saved, ValueLine("0.0") + "\r\n" + line2);

    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    w.modals.paths.push_back(Path(File("m.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->toPlainText(), shown);
    QString stored = shown;
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(w.dlg.Build().m_strMemo, rt::Utf8ToCp932(stored.toStdString()));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(File("m.moe")), saved);
    QVERIFY(w.modals.boxes.empty());
  }

  // A memo with a byte that is no character and the other vendor's code for "髙" (EE E0
  // beside FB FC): the box shows it as text, and passing through the box without editing
  // leaves the file's bytes as they were.
  void openedMemoSavesBackByteForByteWhenNotEdited() {
    const QByteArray file = ValueLine("0.0") + "\r\na\x80" "b\xEE\xE0" "c\xFB\xFC\r\n";
    WriteBytes(File("v.moe"), file);
    PlannerWindow w;
    w.modals.paths.push_back(Path(File("v.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("a?b髙c髙"));
    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(QApplication::focusWidget(), w.Edit(1));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(ReadBytes(File("v.moe")), file);
    QVERIFY(w.modals.boxes.empty());
  }

  // Once the memo is edited, the file holds what the box shows.
  void editedMemoSavesWhatTheBoxShows() {
    WriteBytes(File("v.moe"), ValueLine("0.0") + "\r\na\x80" "b\xEE\xE0\r\n");
    PlannerWindow w;
    w.modals.paths.push_back(Path(File("v.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    w.Memo()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), "d");
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    QCOMPARE(w.Memo()->toPlainText(), QStringLiteral("a?b髙d"));

    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    const QByteArray saved = ReadBytes(File("v.moe"));
    QCOMPARE(saved, ValueLine("0.0") + "\r\na?b\xFB\xFC" "d\r\n");
    const QByteArray line2 = saved.mid(saved.indexOf("\r\n") + 2).chopped(2);
    QCOMPARE(QString::fromStdString(rt::Cp932ToUtf8(line2.toStdString())), w.Memo()->toPlainText());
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
    QCOMPARE(w.Memo()->toPlainText(), shown);

    w.modals.paths.push_back(Path(File("e.moe")));
    w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD);
    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    w.modals.paths.push_back(Path(File("e.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QCOMPARE(w.Memo()->toPlainText(), shown);
  }

  void cancelledExportWritesNothing() {
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{1});
    QVERIFY(Entries().isEmpty());
    QVERIFY(w.modals.boxes.empty());
  }

  void exportWritesTheListingAndLeavesTheCurrentFile() {
    PlannerWindow w;
    WriteBytes(File("a.moe"), "10.0,20.0,0.04,150.0\r\nmemo line\r\n");
    w.modals.paths.push_back(Path(File("a.moe")));
    w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("out")));

    w.modals.paths.push_back(Path(File("out/x.txt")));
    w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT);
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("reference")));
    QCOMPARE(io::ExportBuildText(Path(File("reference/x.txt")), w.dlg.Build()), io::SaveResult::kOk);
    const QByteArray exported = ReadBytes(File("out/x.txt"));
    QCOMPARE(exported, ReadBytes(File("reference/x.txt")));
    QVERIFY(exported.contains("memo line"));
    QCOMPARE(g_strFilePath, Path(File("a.moe")));

    // Save still writes the opened build file; the export is left as it was.
    w.Type(1, QStringLiteral("60"));
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(FileValue(ReadBytes(File("a.moe")), model::Skill(1).filePosition), QByteArray("60.0"));
    QCOMPARE(ReadBytes(File("out/x.txt")), exported);
    QCOMPARE(w.modals.dialogs.size(), std::size_t{2});
    QVERIFY(w.modals.boxes.empty());
  }
};

TW_TEST_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
