// Saving and exporting onto a full disk through the real window: the message of a failed
// write, the old file byte for byte as it was, no temporary file left, and the build still
// in the window to be saved once there is room. The disk is a real small tmpfs when the
// test may mount one, otherwise a full disk is simulated at the file's write call.

#include "tests/support/ui_test_support.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "io/messages.h"
#include "runtime/file_size_signal.h"
#include "runtime/posix/save_calls.h"
#include "runtime/recovery_copy.h"
#include "runtime/safe_save_file.h"
#include "tests/support/scratch_cache.h"
#include "tests/support/small_tmpfs.h"
#include "ui/current_file.h"
#include "ui/messages.h"

namespace {

const QByteArray kOldFile = "old,file\r\nkept\r\n";

ssize_t WriteNoSpace(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

// A full disk for the folder: the tmpfs filled up, or every write refused.
class FullDisk {
 public:
  // The folder gets an old build file and an old export first.
  explicit FullDisk(const QString& folder) : m_tmpfs(folder.toStdString(), 64 * 1024), m_filler(folder + "/filler") {
    for (const char* name : {"/old.moe", "/old.txt"}) {
      QFile old(folder + name);
      if (old.open(QIODevice::WriteOnly)) old.write(kOldFile);
    }
    if (m_tmpfs.Mounted()) {
      m_full = SmallTmpfs::FillUp(m_filler.toStdString());
    } else {
      rt::g_safeSaveCalls.write = WriteNoSpace;
      m_full = true;
    }
  }
  ~FullDisk() { MakeRoom(); }
  bool Full() const { return m_full; }
  bool Real() const { return m_tmpfs.Mounted(); }
  void MakeRoom() {
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;
    QFile::remove(m_filler);
  }

 private:
  SmallTmpfs m_tmpfs;
  QString m_filler;
  bool m_full = false;
};

ssize_t PutBackIoError(int, const void*, std::size_t, off_t) {
  errno = EIO;
  return -1;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class SaveFaultsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_root;

 private slots:
  void aFullDiskIsReportedAndTheOldFileStays_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const QString write = QString::fromUtf8(kWriteFailed);
    QTest::newRow("save to the current file") << unsigned(ID_FILE_SAVE_BUILD) << "old.moe" << write;
    QTest::newRow("save as") << unsigned(ID_FILE_SAVE_AS_BUILD) << "old.moe" << write;
    QTest::newRow("export") << unsigned(ID_FILE_EXPORT_TEXT) << "old.txt" << QString::fromUtf8(kExportWriteFailed);
  }

  void aFullDiskIsReportedAndTheOldFileStays() {
    QFETCH(unsigned, command);
    QFETCH(QString, target);
    QFETCH(QString, message);
    static int n = 0;
    const QString folder = m_root.filePath(QStringLiteral("case%1").arg(++n));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + target;

    FullDisk disk(folder);
    QVERIFY(disk.Full());
    if (!disk.Real()) qInfo("no tmpfs could be mounted here; the full disk is simulated at the write call");
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    PlannerWindow w;
    w.Type(1, QStringLiteral("50"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    w.modals.paths.push_back(path.toStdString());
    if (command == ID_FILE_SAVE_BUILD) g_strFilePath = path.toStdString();
    w.ChooseMenuCommand(command);

    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), message);
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].caption), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QCOMPARE(w.modals.boxes[0].type, MB_OK);
    QCOMPARE(ReadBytes(path), kOldFile);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    QCOMPARE(w.Value(1), 50.0f);

    // With room again the same command goes through, without a message.
    disk.MakeRoom();
    w.modals.paths.push_back(path.toStdString());
    w.ChooseMenuCommand(command);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QVERIFY(ReadBytes(path) != kOldFile);
    QVERIFY(ReadBytes(path).contains("50.0"));
  }

  // A file with two names is written in place; when that write fails and its old bytes cannot
  // go back either, the message says so and names the copy that holds them.
  void aFileThatCannotBePutBackNamesItsRecoveryCopy_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("save") << unsigned(ID_FILE_SAVE_BUILD) << "old.moe"
                          << QString::fromUtf8(kWriteNotPutBack);
    QTest::newRow("export") << unsigned(ID_FILE_EXPORT_TEXT) << "old.txt"
                            << QString::fromUtf8(kExportNotPutBack);
  }

  void aFileThatCannotBePutBackNamesItsRecoveryCopy() {
    QFETCH(unsigned, command);
    QFETCH(QString, target);
    QFETCH(QString, message);
    const QString folder = m_root.filePath(QStringLiteral("double-") + target);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + target;
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(kOldFile) == kOldFile.size());
    old.close();
    const QByteArray name = path.toLocal8Bit();
    QCOMPARE(link(name.constData(), (name + "2").constData()), 0);  // a second name

    PlannerWindow w;
    w.modals.paths.push_back(path.toStdString());
    g_strFilePath = path.toStdString();
    rt::g_safeSaveCalls.write = WriteNoSpace;
    rt::g_safeSaveCalls.pwrite = PutBackIoError;
    w.ChooseMenuCommand(command);
    rt::g_safeSaveCalls = rt::kSystemSafeSaveCalls;

    const QDir copies(QString::fromStdString(RecoveryFolderIn(ScratchCacheHome())));
    const QStringList names = copies.entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    const QString copy = copies.filePath(names[0]);
    QCOMPARE(ReadBytes(copy), kOldFile);
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text),
             message.replace(QStringLiteral("%s"), copy));
    QFile::remove(copy);
  }

  // A start names the copies that killed saves left, in one message before the start-up
  // load; a copy that a save in progress holds is none of them.
  void aStartNamesTheRecoveryCopiesKilledSavesLeft() {
    const QString copies = QString::fromStdString(RecoveryFolderIn(ScratchCacheHome()));
    QVERIFY(QDir().mkpath(copies));
    const QString first = copies + QStringLiteral("/a.Xy12Ab34.moe"),
                  second = copies + QStringLiteral("/b.Cd56Ef78.moe");
    for (const QString& path : {first, second}) {
      QFile copy(path);
      QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(kOldFile) == kOldFile.size());
    }
    rt::RecoveryCopy held;
    QVERIFY(static_cast<bool>(held.Keep("c.moe", "in progress")));

    PlannerWindow w;
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text),
             QString::fromUtf8(kRecoveryCopyFound)
                 .replace(QStringLiteral("%s"), first + QLatin1Char('\n') + second));
    QFile::remove(first);
    QFile::remove(second);
    held.Remove();
    PlannerWindow clean;
    QVERIFY(clean.modals.boxes.empty());
  }

  // Under ulimit -f a save that would pass the limit shows the write error, as the program
  // ignores the signal at start; the old file stays.
  void aFileSizeLimitIsAWriteError() {
    rt::IgnoreFileSizeSignal();
    const QString folder = m_root.filePath(QStringLiteral("limited"));
    QVERIFY(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/old.moe"), large = folder + QStringLiteral("/large.moe");
    QFile oldFile(old), largeFile(large);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(kOldFile) == kOldFile.size());
    oldFile.close();
    QVERIFY(largeFile.open(QIODevice::WriteOnly) && largeFile.write("1.0\r\n" + QByteArray(200 * 1024, 'm')) > 0);
    largeFile.close();

    PlannerWindow w;
    g_strFilePath = large.toStdString();
    w.dlg.LoadBuild();
    QVERIFY(w.modals.boxes.empty());
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    g_strFilePath = old.toStdString();
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);

    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), QString::fromUtf8(kWriteFailed));
    QCOMPARE(ReadBytes(old), kOldFile);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("large.moe"), QStringLiteral("old.moe")}));
  }
};

TW_TEST_MAIN(SaveFaultsTest)
#include "tst_save_faults.moc"
