// Hostile build files opened in the real window: each loads without a message, shows what
// its bytes say, and leaves a window that still takes values, clicks and saves. What is no
// build file to read (a pipe, a device, a file above the size limit) gives the read failure
// at once, at start and later, and changes nothing.

#include "tests/support/file_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "io/build_file.h"
#include "model/point_total.h"
#include "model/value_rules.h"
#include "runtime/stdio_file.h"
#include "ui/current_file.h"
#include "ui/messages.h"

namespace {

// As large as a build file may be, less room for the first line a save writes in full.
constexpr qsizetype kLarge = qsizetype(io::kMaxBuildFileSize) - 4096;

const QString kMax = QStringLiteral("340282346638528859811704183484516925440.0");  // the largest float

ssize_t ReadWithoutMemory(int, void*, std::size_t) { throw std::bad_alloc(); }

QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes) { return piece.repeated(totalBytes / piece.size()); }

// Line 1 as the writer gives it for a build of zeros.
const QByteArray kZeroValues = QByteArray("0.0,").repeated(59) + "0.0";

// The largest memo a build file can hold, about: the size limit less line 1 and a margin.
constexpr qsizetype kMemoBytes = qsizetype(io::kMaxBuildFileSize) - 1024;

struct Hostile {
  QByteArray file;
  std::function<void(PlannerWindow&)> check;
};

}  // namespace

class HostileFilesTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  QString File(const QString& name) const { return m_dir.filePath(name); }

  // Loads the bytes through the window as File > Open does, checks what it shows, then uses
  // the window: a typed value, a gauge click and a save, each with its usual effect.
  void LoadAndUse(const QByteArray& bytes, const std::function<void(PlannerWindow&)>& check) {
    QFile file(File(QStringLiteral("hostile.moe")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    PlannerWindow w;
    g_strFilePath = file.fileName().toStdString();
    w.dlg.LoadBuild();
    QVERIFY(w.modals.boxes.empty());
    check(w);
    QCOMPARE(w.Total(), QString::fromStdString(model::FormatTotalText(w.dlg.Build())));

    w.Type(1, QStringLiteral("42"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    QCOMPARE(w.Value(1), 42.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("42.0"));
    w.ClickGauge(2, 50);
    QCOMPARE(w.Value(2), 50.0f);
    QCOMPARE(w.Total(), QString::fromStdString(model::FormatTotalText(w.dlg.Build())));

    g_strFilePath = File(QStringLiteral("saved.moe")).toStdString();
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(w.modals.boxes.empty());
    model::SkillBuild saved;
    QVERIFY(io::LoadBuildFile(g_strFilePath, saved));
    QCOMPARE(saved.Value(1), 42.0f);
    QCOMPARE(saved.Value(2), 50.0f);
  }

 private slots:
  void loadsAndStaysUsable_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shownAtSkill3");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("memoLength");  // when the memo is too long to spell out

    QTest::newRow("a line 1 of values up to the size limit") << Repeated("1.5,", kLarge) + "\r\nafter\r\n" << "1.5" << "after" << -1;
    // Lines of a kilobyte: the memo box spends its time on each line.
    const QByteArray memoLine = QByteArray("\x93\xfa\x96\x7b\x8c\xea abc ").repeated(100) + "\r\r\n";
    QTest::newRow("a memo up to the size limit") << QByteArray("7.5\r\n") + Repeated(memoLine, kLarge) << "0.0" << QString()
                                     << int(kLarge / memoLine.size() * 801);  // "日本語 abc " 100 times, a break
    QTest::newRow("NUL bytes") << QByteArray("1.0\0,2.0\r\nm\0o\r\n", 15) << "0.0" << QString() << 3;
    QTest::newRow("lone CRs") << QByteArray("1.0\r2.0,3.0\r\nm\ro\r") << "0.0" << QStringLiteral("m\no\n") << -1;
    QTest::newRow("code page 932 sequences that are no characters")
        << QByteArray("5.5\xFF\x81,6.0\r\n\x81\xFF" "a\x81") << "0.0" << QStringLiteral("??a?") << -1;
    QTest::newRow("numbers beyond every range") << QByteArray("1e400,-1e400,1e39\r\n") << "0.0" << QString() << 0;
    QTest::newRow("10^6 commas") << QByteArray(1000000, ',') + "5\r\nmemo\r\n" << "0.0" << QStringLiteral("memo") << -1;
  }

  void loadsAndStaysUsable() {
    QFETCH(QByteArray, file);
    QFETCH(QString, shownAtSkill3);
    QFETCH(QString, memo);
    QFETCH(int, memoLength);
    LoadAndUse(file, [&](PlannerWindow& w) {
      for (int k = 1; k <= model::kSkillCount; ++k) {
        QCOMPARE(w.Edit(k)->text(), QString::fromStdString(model::FormatValue(w.Value(k))));
        QVERIFY(w.Gauge(k)->Position() >= 0 && w.Gauge(k)->Position() <= 1000);
        QVERIFY(w.Spin(k)->Position() >= 0 && w.Spin(k)->Position() <= 100);
      }
      QCOMPARE(w.Edit(3)->text(), shownAtSkill3);
      if (memoLength >= 0) {
        QCOMPARE(int(w.Memo()->ShownText().size()), memoLength);
      } else {
        QCOMPARE(w.Memo()->ShownText(), memo);
      }
    });
  }

  // Memos as large as a build file can hold: each shows whole, passing through the box saves
  // the file's bytes back unchanged, and a key typed at the memo's end is saved with it.
  void largestMemosShowWholeAndSaveBack_data() {
    QTest::addColumn<QByteArray>("piece");  // repeated to the memo's size
    QTest::addColumn<int>("shownPerPiece");
    QTest::newRow("one line without blanks") << QByteArray("x") << 1;
    QTest::newRow("short lines") << QByteArray("short line\r\r\n") << 11;  // a line end is one break
    QTest::newRow("Japanese in one line") << QByteArray("\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x81\x83\x82\x81\x42") << 7;
  }

  void largestMemosShowWholeAndSaveBack() {
    QFETCH(QByteArray, piece);
    QFETCH(int, shownPerPiece);
    const qsizetype pieces = kMemoBytes / piece.size();
    const QByteArray file = kZeroValues + "\r\n" + piece.repeated(pieces) + "\r\n";
    const QString path = File(QStringLiteral("large.moe"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(file), file.size());
    out.close();

    PlannerWindow w;
    g_strFilePath = path.toStdString();
    w.dlg.LoadBuild();
    QVERIFY(w.modals.boxes.empty());
    QCOMPARE(w.Memo()->ShownText().size(), pieces * shownPerPiece);

    w.ClickAt(w.Memo(), w.Memo()->rect().center());
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(ReadBytes(path) == file);

    w.Memo()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), QStringLiteral("!"));
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(ReadBytes(path) == file.chopped(2) + "!\r\n");
    QVERIFY(w.modals.boxes.empty());
  }

  // Numbers beyond the float range show as the largest float of their sign, and the total
  // stays a number.
  void valuesBeyondTheFloatRangeShowAsTheLargestFloat_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("total");
    QTest::newRow("1e400") << QByteArray("1e400\r\n") << kMax << kMax + " Over";
    QTest::newRow("-1e400") << QByteArray("-1e400\r\n") << "-" + kMax << "-" + kMax + "\t/ 850.0";
    QTest::newRow("1e39,-1e39") << QByteArray("1e39,-1e39\r\n") << kMax << QStringLiteral("0.0\t/ 850.0");
  }

  void valuesBeyondTheFloatRangeShowAsTheLargestFloat() {
    QFETCH(QByteArray, file);
    QFETCH(QString, first);
    QFETCH(QString, total);
    LoadAndUse(file, [&](PlannerWindow& w) {
      QCOMPARE(w.Edit(model::SkillAtFilePosition(0).number)->text(), first);
      QCOMPARE(w.Total(), total);
      QVERIFY(!w.Total().contains(QStringLiteral("nan")));
    });
  }

  // Each is refused at once with the read failure, whether named on the command line or
  // opened later; the window shows what it showed before.
  void whatIsNoBuildFileIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("noMemory");
    const QString pipe = File(QStringLiteral("pipe.moe"));
    QFile::remove(pipe);
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
    const QString over = File(QStringLiteral("over.moe"));
    QFile file(over);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QByteArray("1.0\r\n").leftJustified(qsizetype(io::kMaxBuildFileSize) + 1, 'm')) > 0);
    file.close();
    const QString sparse = File(QStringLiteral("sparse.moe"));
    QFile big(sparse);
    QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(big.resize(50ll << 30));
    big.close();
    const QString small = File(QStringLiteral("small.moe"));
    QFile smallFile(small);
    QVERIFY(smallFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    smallFile.write("1.0\r\n");
    smallFile.close();
    QTest::newRow("a named pipe") << pipe << false;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false;
    QTest::newRow("a folder") << m_dir.path() << false;
    QTest::newRow("one byte above the size limit") << over << false;
    QTest::newRow("a sparse file of 50 GB") << sparse << false;
    QTest::newRow("no memory for the file") << small << true;
  }

  void whatIsNoBuildFileIsRefusedAndChangesNothing() {
    QFETCH(QString, path);
    QFETCH(bool, noMemory);
    const std::string bytes = QFile::encodeName(path).toStdString();
    struct ReadRestorer {
      ~ReadRestorer() { rt::g_readCall = rt::kSystemReadCall; }
    } restorer;
    if (noMemory) rt::g_readCall = ReadWithoutMemory;
    {
      // The start-up load: the window opens with every row at 0.0 after the message.
      g_strFilePath = bytes;
      ScriptedModals modals;
      SetModalServices(&modals);
      CPlannerDlg dlg;
      dlg.Create();
      QCOMPARE(modals.boxes.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(modals.boxes[0].text), QString::fromUtf8(kReadOpenFailed));
      for (int k = 1; k <= model::kSkillCount; ++k) QCOMPARE(dlg.Build().Value(k), 0.0f);
      QCOMPARE(g_strFilePath, bytes);
      dlg.DestroyWindow();
      SetModalServices(nullptr);
    }
    PlannerWindow w;
    w.Type(1, QStringLiteral("42"));
    QTest::keyClick(w.Edit(1), Qt::Key_Tab);
    const QString total = w.Total();
    g_strFilePath = bytes;
    w.dlg.LoadBuild();
    QCOMPARE(w.modals.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.modals.boxes[0].text), QString::fromUtf8(kReadOpenFailed));
    QCOMPARE(w.Value(1), 42.0f);
    QCOMPARE(w.Edit(1)->text(), QStringLiteral("42.0"));
    QCOMPARE(w.Total(), total);
    QCOMPARE(g_strFilePath, bytes);  // a later Save writes there
  }
};

TW_TEST_MAIN(HostileFilesTest)
#include "tst_hostile_files.moc"
