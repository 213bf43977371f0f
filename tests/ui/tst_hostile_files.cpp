// Hostile build files opened in the real window: each loads without a message, shows what
// its bytes say, and leaves a window that still takes values, clicks and saves.

#include "ui_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFile>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <functional>

#include "io/build_file.h"
#include "model/point_total.h"
#include "model/value_rules.h"
#include "ui/current_file.h"

namespace {

constexpr qsizetype kLarge = 20 << 20;  // 20 MB: large enough to show, small enough to stay quick

QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes) { return piece.repeated(totalBytes / piece.size()); }

// Line 1 as the writer gives it for a build of zeros.
const QByteArray kZeroValues = QByteArray("0.0,").repeated(59) + "0.0";

// The largest memo a build file can hold, about: 4 MiB less line 1 and a margin.
constexpr qsizetype kMemoBytes = (4 << 20) - 1024;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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

    QTest::newRow("a line 1 of 20 MB of values") << Repeated("1.5,", kLarge) + "\r\nafter\r\n" << "1.5" << "after" << -1;
    // Lines of a kilobyte: the memo box spends its time on each line (some microseconds),
    // which the io tests' memo of 200 MB in short lines would make minutes here.
    const QByteArray memoLine = QByteArray("\x93\xfa\x96\x7b\x8c\xea abc ").repeated(100) + "\r\r\n";
    QTest::newRow("a memo of 20 MB") << QByteArray("7.5\r\n") + Repeated(memoLine, kLarge) << "0.0" << QString()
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
        QCOMPARE(int(w.Memo()->toPlainText().size()), memoLength);
      } else {
        QCOMPARE(w.Memo()->toPlainText(), memo);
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
    QCOMPARE(w.Memo()->toPlainText().size(), pieces * shownPerPiece);

    QTest::mouseClick(w.Memo(), Qt::LeftButton, Qt::NoModifier, w.Memo()->rect().center());
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(ReadAll(path) == file);

    w.Memo()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Memo(), QStringLiteral("!"));
    QTest::mouseClick(w.Edit(1), Qt::LeftButton, Qt::NoModifier, w.Edit(1)->rect().center());
    w.ChooseMenuCommand(ID_FILE_SAVE_BUILD);
    QVERIFY(ReadAll(path) == file.chopped(2) + "!\r\n");
    QVERIFY(w.modals.boxes.empty());
  }

  // Words wrap whole, but a word too long for that in good time (over 10,000 characters)
  // makes the box wrap anywhere, however it came in, until other text is loaded.
  void aWordTooLongToWrapWholeWrapsAnywhere_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("loadedAfter");
    QTest::addColumn<bool>("wrapsAnywhere");
    const QByteArray word(10000, 'x');
    QTest::newRow("a long word loaded") << "ab " + word << QString() << QByteArray() << false;
    QTest::newRow("a word too long loaded") << "ab " + word + "x" << QString() << QByteArray() << true;
    QTest::newRow("a word too long after short lines")
        << QByteArray("a\r\r\n").repeated(3) + "ab " + word + "x" << QString() << QByteArray() << true;
    QTest::newRow("a word too long pasted") << QByteArray() << "ab " + QString(word) + "x" << QByteArray() << true;
    QTest::newRow("a normal memo loaded after it") << "ab " + word + "x" << QString() << "ab " + word << false;
    // The old word is never laid out again for the new mode, which would take minutes.
    QTest::newRow("a normal memo loaded after a word of 4 MB")
        << "ab " + QByteArray(kMemoBytes - 3, 'x') << QString() << "ab " + word << false;
  }

  void aWordTooLongToWrapWholeWrapsAnywhere() {
    QFETCH(QByteArray, loaded);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, loadedAfter);
    QFETCH(bool, wrapsAnywhere);
    PlannerWindow w;
    const QString path = File(QStringLiteral("word.moe"));
    for (const QByteArray& memo : {loaded, loadedAfter}) {
      if (memo.isEmpty()) continue;
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(kZeroValues + "\r\n" + memo + "\r\n");
      out.close();
      g_strFilePath = path.toStdString();
      w.dlg.LoadBuild();
    }
    if (!pasted.isEmpty()) {
      QGuiApplication::clipboard()->setText(pasted);
      QTest::mouseClick(w.Memo(), Qt::LeftButton, Qt::NoModifier, w.Memo()->rect().center());
      QTest::keyClick(w.Memo(), Qt::Key_V, Qt::ControlModifier);
    }
    // The line that starts with "ab " either ends after the blank or goes on into the word.
    QTextBlock block = w.Memo()->document()->firstBlock();
    while (!block.text().startsWith(QStringLiteral("ab "))) block = block.next();
    w.Memo()->document()->documentLayout()->blockBoundingRect(block);
    const int firstLine = block.layout()->lineAt(0).textLength();
    QVERIFY2(wrapsAnywhere ? firstLine > 3 : firstLine == 3, qPrintable(QString::number(firstLine)));
  }

  // Values no box could take show as the C library prints them, and the gauges and spins
  // stay in their ranges.
  void infiniteValuesShowAndCount() {
    LoadAndUse("1e400\r\n", [](PlannerWindow& w) {
      const int k = model::SkillAtFilePosition(0).number;
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("inf"));
      QCOMPARE(w.Gauge(k)->Position(), 0);  // the gauge follows the text, which reads as no number
      QCOMPARE(w.Total(), QStringLiteral("inf Over"));
    });
    LoadAndUse("-1e400\r\n", [](PlannerWindow& w) {
      const int k = model::SkillAtFilePosition(0).number;
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("-inf"));
      QCOMPARE(w.Gauge(k)->Position(), 0);
      QCOMPARE(w.Total(), QStringLiteral("-inf\t/ 850.0"));
    });
  }
};

TW_TEST_MAIN(HostileFilesTest)
#include "tst_hostile_files.moc"
