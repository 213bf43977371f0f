// The real dialogs the window opens: each is found as it opens, read as a person sees it
// (caption, texts, file types, buttons, the files it lists) and answered with keys.

#include "tests/support/file_test_support.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "io/build_file.h"
#include "io/text_export.h"
#include "platform/qt/icon.h"

#include "model/title_presets.h"
#include "tests/support/window_state.h"
#include "ui/current_file.h"
#include "ui/messages.h"

namespace {

// What a person sees of a dialog.
struct Seen {
  QString caption;
  QStringList texts;    // the labels' texts
  QStringList buttons;  // the buttons' texts
  QStringList types;    // the file type list, as it reads
  QIcon icon;           // the icon of its title bar and task bar button
};

Seen Read(QWidget* dialog) {
  Seen seen{dialog->windowTitle(), {}, {}, {}, dialog->windowIcon()};
  for (auto* label : dialog->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) seen.texts << label->text();
  }
  for (auto* box : dialog->findChildren<QDialogButtonBox*>()) {
    for (QAbstractButton* button : box->buttons()) {
      if (button->isVisible()) seen.buttons << button->text();
    }
  }
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < types->count(); ++i) seen.types << types->itemText(i);
  }
  return seen;
}

using Answer = std::function<void(QWidget*)>;

// Runs `action`; each modal dialog that opens meanwhile, one after the other, is read and then
// answered by the next of `answers`. A dialog opened inside an answer is a nested one: the
// answer watches for it with a call of its own. Returns what was seen of each.
std::vector<Seen> DialogsDuring(const std::function<void()>& action, const std::vector<Answer>& answers) {
  std::vector<Seen> seen;
  QWidget* const before = QApplication::activeModalWidget();
  QPointer<QWidget> last;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == before || dialog == last || !dialog->isVisible()) return;
    last = dialog;
    // As the desktop activates a dialog that opens, so that the keys go to it.
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) qWarning("the dialog did not become active");
    seen.push_back(Read(dialog));
    answers[seen.size() - 1](dialog);
    // A failed check inside the answer leaves the dialog open: close it, so the test ends.
    if (QTest::currentTestFailed() && dialog->isVisible()) qobject_cast<QDialog*>(dialog)->reject();
    if (seen.size() == answers.size()) watch.stop();
  });
  watch.start(0);
  action();
  QCoreApplication::processEvents();
  return seen;
}

// The same for one dialog; an empty caption and no buttons when none opened.
Seen DialogDuring(const std::function<void()>& action, const Answer& answer) {
  std::vector<Seen> seen = DialogsDuring(action, {answer});
  return seen.empty() ? Seen{} : seen[0];
}

// The names the file dialog lists in its folder, once it has read the folder.
QStringList Listed(QWidget* dialog) {
  auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  if (!view) return {QStringLiteral("<no list>")};
  for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
    names << view->model()->index(row, 0, view->rootIndex()).data().toString();
  }
  names.sort();
  return names;
}

// The dialog reads its folder in the background: the listing once it is `expected`, or as it
// stands when it does not become that.
QStringList ListedWhen(QWidget* dialog, const QStringList& expected) {
  (void)QTest::qWaitFor([&] { return Listed(dialog) == expected; });
  return Listed(dialog);
}

const QStringList kBuildTypes{QStringLiteral("MoEスキル構成ファイル(*.moe)"), QStringLiteral("すべてのファイル(*.*)")};
const QStringList kExportTypes{QStringLiteral("MoEスキル構成ファイル（テキスト形式）(*.txt)"),
                               QStringLiteral("すべてのファイル(*.*)")};

// Keys go to the focus, or to the dialog on top when a closed box left it without one.
QWidget* KeyTarget() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget(); }
// Characters beyond ASCII arrive as the text of a key, as an input method gives them.
void Type(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(KeyTarget(), c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}
void Press(Qt::Key key) { QTest::keyClick(KeyTarget(), key); }

// Where `a` and `b` differ by more than a rounding step in some channel; empty when they match.
QString ImageDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return QStringLiteral("size %1x%2, not %3x%4")
        .arg(a.width())
        .arg(a.height())
        .arg(b.width())
        .arg(b.height());
  const QImage x = a.convertToFormat(QImage::Format_ARGB32),
               y = b.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      // Transparent pixels carry no colour worth comparing.
      if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
      const bool near = std::abs(qRed(p) - qRed(q)) <= 2 && std::abs(qGreen(p) - qGreen(q)) <= 2 &&
                        std::abs(qBlue(p) - qBlue(q)) <= 2 && std::abs(qAlpha(p) - qAlpha(q)) <= 2;
      if (!near)
        return QStringLiteral("pixel %1,%2 is %3, not %4")
            .arg(col)
            .arg(row)
            .arg(p, 8, 16)
            .arg(q, 8, 16);
    }
  }
  return {};
}

// What is wrong with `icon` as the program's icon: it names every size the package installs
// and shows the installed image at each; at a size between them it is the scalable picture
// drawn at that size, not an image scaled. Empty when nothing is.
QString IconFault(const QIcon& icon) {
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 32, 48, 256}) {
    if (!sizes.contains(QSize(size, size))) return QStringLiteral("no %1 pixel size").arg(size);
    const QString file = QStringLiteral(TW_ICON_DIR "/%1x%1/apps/tarnwick2.png").arg(size);
    const QImage shipped(file);
    if (shipped.isNull()) return file + QStringLiteral(" is missing");
    const QString difference =
        ImageDifference(icon.pixmap(QSize(size, size), 1.0).toImage(), shipped);
    if (!difference.isEmpty()) return QStringLiteral("at %1 pixels: %2").arg(size).arg(difference);
  }
  const QImage drawn = DrawPicture(QStringLiteral(TW_PACKAGING_DIR "/tarnwick2.svg"), 128);
  const QString difference = ImageDifference(icon.pixmap(QSize(128, 128), 1.0).toImage(), drawn);
  return difference.isEmpty() ? QString() : QStringLiteral("at 128 pixels: ") + difference;
}

}  // namespace

class RealDialogsTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

  QString File(const QString& name) const { return m_files.File(name); }

 private slots:
  void init() { m_files.Next(); }

  // Open lists the build files of a folder, or every file, and opens the file typed.
  void openDialogListsByTypeAndOpensTheTypedFile() {
    WriteBytes(File("a.moe"), ValueLine("8.0") + "\r\nopened\r\n");
    WriteBytes(File("notes.txt"), "text");
    WriteBytes(File("README"), "no dot");
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("sub")));
    PlannerWindow w;
    SetModalServices(nullptr);
    const QStringList expected[2] = {
        {QStringLiteral("a.moe"), QStringLiteral("sub")},
        {QStringLiteral("README"), QStringLiteral("a.moe"), QStringLiteral("notes.txt"), QStringLiteral("sub")}};
    QStringList byType[2];
    const Seen seen = DialogDuring([&] { w.ChooseMenuCommand(ID_FILE_OPEN_BUILD); }, [&](QWidget* dialog) {
      Type(m_files.Dir());
      Press(Qt::Key_Return);  // into the folder
      byType[0] = ListedWhen(dialog, expected[0]);
      QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
      byType[1] = ListedWhen(dialog, expected[1]);
      Type(QStringLiteral("a.moe"));
      Press(Qt::Key_Return);
    });
    QCOMPARE(seen.caption, QStringLiteral("開く"));
    QCOMPARE(seen.types, kBuildTypes);
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("開く(&O)"), QStringLiteral("キャンセル")}));
    QCOMPARE(byType[0], expected[0]);
    QCOMPARE(byType[1], expected[1]);
    QCOMPARE(w.Value(1), 8.0f);
    QCOMPARE(w.Memo()->ShownText(), QStringLiteral("opened"));
    QCOMPARE(g_strFilePath, QFile::encodeName(File("a.moe")).toStdString());
  }

  // Save As and the export add their extension to a typed name without one; choosing the
  // every-file type keeps the typed name as it stands.
  void saveDialogsWriteTheTypedFile_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("everyFile");
    QTest::addColumn<QString>("written");
    QTest::newRow("save as") << ID_FILE_SAVE_AS_BUILD << "new" << false << "new.moe";
    QTest::newRow("save as, every file") << ID_FILE_SAVE_AS_BUILD << "keep.moe" << true << "keep.moe";
    QTest::newRow("export") << ID_FILE_EXPORT_TEXT << "out" << false << "out.txt";
    QTest::newRow("export, every file") << ID_FILE_EXPORT_TEXT << "list.txt" << true << "list.txt";
  }

  void saveDialogsWriteTheTypedFile() {
    QFETCH(unsigned, command);
    QFETCH(QString, typed);
    QFETCH(bool, everyFile);
    QFETCH(QString, written);
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    SetModalServices(nullptr);
    const Seen seen = DialogDuring([&] { w.ChooseMenuCommand(command); }, [&](QWidget* dialog) {
      Type(File(typed));
      if (everyFile) QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
      Press(Qt::Key_Return);
    });
    const bool save = command == ID_FILE_SAVE_AS_BUILD;
    QCOMPARE(seen.caption, QStringLiteral("名前を付けて保存"));
    QCOMPARE(seen.types, save ? kBuildTypes : kExportTypes);
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("保存(&S)"), QStringLiteral("キャンセル")}));
    QCOMPARE(QDir(m_files.Dir()).entryList(QDir::Files), QStringList{written});
    QVERIFY(QDir(m_files.Dir()).mkdir(QStringLiteral("reference")));
    const std::string reference = QFile::encodeName(File("reference/x")).toStdString();
    QCOMPARE(save ? io::SaveBuildFile(reference, w.dlg.Build()) : io::ExportBuildText(reference, w.dlg.Build()),
             io::SaveResult::kOk);
    QCOMPARE(ReadBytes(File(written)), ReadBytes(File("reference/x")));
    QCOMPARE(g_strFilePath, save ? QFile::encodeName(File(written)).toStdString() : std::string());
  }

  // Replacing a file is asked first; "No" goes back to the dialog, where Escape cancels.
  void replacingAFileIsAskedFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
  }

  void replacingAFileIsAskedFirst() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    WriteBytes(File("a.moe"), "old\r\n");
    PlannerWindow w;
    SetModalServices(nullptr);
    Seen question;
    DialogDuring([&] { w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD); }, [&](QWidget*) {
      Type(File("a.moe"));
      question = DialogDuring([] { Press(Qt::Key_Return); }, [&](QWidget*) { Press(static_cast<Qt::Key>(answer)); });
      if (!replaced) Press(Qt::Key_Escape);
    });
    QVERIFY2(question.texts.join(QString()).contains(QStringLiteral("a.moe")), qPrintable(question.texts.join('|')));
    QCOMPARE(question.buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
    QCOMPARE(ReadBytes(File("a.moe")) == "old\r\n", !replaced);
    QCOMPARE(g_strFilePath, replaced ? QFile::encodeName(File("a.moe")).toStdString() : std::string());
  }

  // Escape cancels each file dialog: nothing changes and nothing is written.
  void escapeCancelsEveryFileDialog_data() {
    QTest::addColumn<unsigned>("command");
    QTest::newRow("open") << ID_FILE_OPEN_BUILD;
    QTest::newRow("save as") << ID_FILE_SAVE_AS_BUILD;
    QTest::newRow("save without a current file") << ID_FILE_SAVE_BUILD;
    QTest::newRow("export") << ID_FILE_EXPORT_TEXT;
  }

  void escapeCancelsEveryFileDialog() {
    QFETCH(unsigned, command);
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    const QStringList before = WindowState(w.dlg);
    SetModalServices(nullptr);
    const Seen seen = DialogDuring([&] { w.ChooseMenuCommand(command); }, [&](QWidget*) {
      Type(File("x"));
      Press(Qt::Key_Escape);
    });
    QVERIFY(!seen.types.isEmpty());
    QCOMPARE(WindowState(w.dlg), before);
    QVERIFY(QDir(m_files.Dir()).isEmpty());
  }

  // The dialog knows names only as text: a name that is no UTF-8 reads as U+FFFD, and a file
  // saved under that text would be a new one beside the file meant. The save is refused with
  // the message that the file cannot be made, closed by the key a person presses.
  void saveUnderANameTheDialogCannotCarryIsRefused_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void saveUnderANameTheDialogCannotCarryIsRefused() {
    QFETCH(int, key);
    const std::string folder = QFile::encodeName(m_files.Dir()).toStdString();
    const std::string name = "\x83\x65\x83\x58.moe";
    { std::ofstream(folder + "/" + name, std::ios::binary) << "old\r\n"; }
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    SetModalServices(nullptr);
    const std::vector<Seen> seen = DialogsDuring([&] { w.ChooseMenuCommand(ID_FILE_SAVE_AS_BUILD); },
                                                 {[&](QWidget*) {
                                                    Type(File(QFile::decodeName(QByteArray::fromStdString(name))));
                                                    Press(Qt::Key_Return);
                                                  },
                                                  [&](QWidget*) { Press(static_cast<Qt::Key>(key)); }});
    QCOMPARE(seen.size(), std::size_t{2});
    const Seen& box = seen[1];
    QCOMPARE(box.caption, QString::fromStdString(ApplicationName()));
    QCOMPARE(box.texts, QStringList{QString::fromUtf8(kWriteCreateFailed)});
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(g_strFilePath.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    QCOMPARE(names, std::vector<std::string>{name});
    QVERIFY(!QApplication::activeModalWidget());
  }

  // The reset preset's question, answered by the keys of its buttons or by Return and Escape.
  void resetQuestionIsAnsweredWithKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reset");
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
  }

  // The file dialogs remember the folder last used from one dialog to the next, in a file of
  // the program's own under the configuration folder, not in the toolkit's shared one.
  void fileDialogsRememberTheFolderInTheProgramsOwnFile() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString own = config + QStringLiteral("/") + QCoreApplication::applicationName() +
                        QStringLiteral("/QtProject.conf");
    QFile::remove(own);
    PlannerWindow w;
    SetModalServices(nullptr);
    DialogDuring([&] { w.ChooseMenuCommand(ID_FILE_OPEN_BUILD); },
                 [&](QWidget*) {
                   Type(m_files.Dir());
                   Press(Qt::Key_Return);  // into the folder
                   Press(Qt::Key_Escape);
                 });
    QVERIFY2(QFile::exists(own), qPrintable(own));
    QVERIFY(!QFile::exists(config + QStringLiteral("/QtProject.conf")));
    QString opensIn;
    DialogDuring([&] { w.ChooseMenuCommand(ID_FILE_EXPORT_TEXT); },
                 [&](QWidget* dialog) {
                   opensIn = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
                   Press(Qt::Key_Escape);
                 });
    QCOMPARE(opensIn, QDir(m_files.Dir()).absolutePath());
  }

  // Every window the program opens carries the program's icon at every size it is installed at.
  void everyWindowCarriesTheProgramsIcon_data() {
    QTest::addColumn<unsigned>("command");  // 0: the main window itself; 16: the About box
    QTest::newRow("main window") << 0u;
    QTest::newRow("About box") << 16u;
    QTest::newRow("open dialog") << ID_FILE_OPEN_BUILD;
    QTest::newRow("save dialog") << ID_FILE_SAVE_AS_BUILD;
    QTest::newRow("export dialog") << ID_FILE_EXPORT_TEXT;
    QTest::newRow("message box") << unsigned(model::kAntidoteCommandId);
  }

  void everyWindowCarriesTheProgramsIcon() {
    QFETCH(unsigned, command);
    PlannerWindow w;
    SetModalServices(nullptr);
    QIcon icon = w.Window()->windowIcon();
    if (command) {
      const Seen seen = DialogDuring(
          [&] {
            if (command == 16) {
              w.dlg.SendMessage(WM_SYSCOMMAND, 0x0010, 0);
            } else {
              w.ChooseMenuCommand(command);
            }
          },
          [&](QWidget*) { Press(Qt::Key_Escape); });
      QVERIFY(!seen.caption.isEmpty());
      icon = seen.icon;
    }
    const QString fault = IconFault(icon);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void resetQuestionIsAnsweredWithKeys() {
    QFETCH(int, key);
    QFETCH(bool, reset);
    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    SetModalServices(nullptr);
    const Seen seen = DialogDuring([&] { w.ChooseMenuCommand(model::kAntidoteCommandId); },
                                   [&](QWidget*) { Press(static_cast<Qt::Key>(key)); });
    QCOMPARE(seen.caption, QString::fromStdString(ApplicationName()));
    QCOMPARE(seen.texts, QStringList{QString::fromUtf8(model::kAntidoteQuestion)});
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
    QCOMPARE(w.Value(1), reset ? 0.0f : 50.0f);
    QCOMPARE(w.Edit(1)->text(), reset ? QStringLiteral("0.0") : QStringLiteral("50.0"));
  }
};

TW_TEST_MAIN(RealDialogsTest)
#include "tst_real_dialogs.moc"
