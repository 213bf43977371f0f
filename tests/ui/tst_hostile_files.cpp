// Hostile build files opened in the real window: each loads without a message, shows what
// its bytes say, and leaves a window that still takes values, clicks and saves.

#include "ui_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "io/build_file.h"
#include "model/point_total.h"
#include "model/value_rules.h"
#include "ui/current_file.h"

namespace {

constexpr qsizetype kLarge = 20 << 20;  // 20 MB: large enough to show, small enough to stay quick

QByteArray Repeated(const QByteArray& piece, qsizetype totalBytes) { return piece.repeated(totalBytes / piece.size()); }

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
