// Where the main window opens: centred within the work area and on the screen even when the
// screen is smaller than the window. Each case starts this program again on an offscreen
// screen of its own size and scale; that run opens the window and reports where it stands.

#include "tests/support/ui_test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Marks a run as the reporting child. main tests just whether it is set, so the "1" given to it
// carries no meaning.
constexpr const char* kReportVariable = "TW_REPORT_PLACEMENT";

QString RectText(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Reverses RectText. Text without exactly four fields gives a null rectangle, which the test's
// check for an empty frame then rejects.
QRect RectFrom(const QString& text) {
  const QStringList n = text.split(QChar(' '));
  return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

// The run started by a case: opens the window and prints its frame and the work area.
int ReportPlacement(int argc, char** argv) {
  auto app = CreatePlatformApplication(argc, argv);
  RegisterResources();
  CPlannerDlg dlg;
  dlg.Create();
  QWidget* window = WidgetOf(dlg.GetSafeHwnd());
  // Handles the events queued by creating the window, so that the geometry read next takes account
  // of them.
  QCoreApplication::processEvents();
  // The order and the leading words matter: the parent reads the first line as the frame and the
  // second as the work area, dropping the word before the first space.
  std::printf("frame %s\nwork %s\n", qPrintable(RectText(window->frameGeometry())),
              qPrintable(RectText(window->screen()->availableGeometry())));
  dlg.DestroyWindow();
  return 0;
}

enum class Fit { kCentred, kAtTheStart };

// Along one axis: centred within the work area, or, when it is longer, from its start.
void CheckAxis(const char* axis, int start, int length, int areaStart, int areaLength, Fit fit) {
  // Either branch first checks that the length suits the expected fit, so a window that changes
  // size cannot pass under the wrong case. A failed check returns from this function alone, and
  // the caller still goes on to the other axis.
  if (fit == Fit::kCentred) {
    QVERIFY2(length <= areaLength, axis);
    // Half of an odd remainder is cut to a whole number, so one pixel either way is accepted: a
    // length of 801 in 1280 from 0 leaves 479, half is 239, and 238 to 240 pass.
    QVERIFY2(qAbs(start - (areaStart + (areaLength - length) / 2)) <= 1, axis);
  } else {
    QVERIFY2(length > areaLength, axis);
    QCOMPARE(start, areaStart);
  }
}

}  // namespace

// Lets the enum be stored in the test table's columns and fetched again. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Fit)

class WindowPlacementTest : public QObject {
  Q_OBJECT
 private slots:
  void opensCentredWithinTheWorkArea_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<Fit>("across");
    QTest::addColumn<Fit>("down");
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << "1" << Fit::kCentred << Fit::kCentred;
    QTest::newRow("screen not at the origin") << QRect(300, 200, 1280, 1024) << "1" << Fit::kCentred << Fit::kCentred;
    // Scale 2 halves this screen to 800 x 600 logical pixels, hence the same fits as the plain 800
    // x 600 row.
    QTest::newRow("1600 x 1200 at scale 2") << QRect(0, 0, 1600, 1200) << "2" << Fit::kCentred << Fit::kAtTheStart;
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << "1" << Fit::kCentred << Fit::kAtTheStart;
    QTest::newRow("400 x 300 not at the origin") << QRect(50, 40, 400, 300) << "1" << Fit::kAtTheStart
                                                  << Fit::kAtTheStart;
  }
  void opensCentredWithinTheWorkArea() {
    QFETCH(QRect, screen);
    QFETCH(QString, scale);
    QFETCH(Fit, across);
    QFETCH(Fit, down);
    // Has to outlive the child run, which reads its screen from a file in here; the folder is
    // removed when the case ends.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The screen's own dpr stays 1, so that QT_SCALE_FACTOR alone sets the scale.
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": %1, "y": %2, "width": %3, "height": %4,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height()).toUtf8());
    // Writes out what is still buffered before the child opens the file.
    file.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    // Sends the child into ReportPlacement; without it the child would run these cases itself and
    // start further children.
    env.insert(QString::fromLatin1(kReportVariable), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(QChar('\n'));
    QCOMPARE(lines.value(0).section(QChar(' '), 0, 0), QStringLiteral("frame"));
    const QRect frame = RectFrom(lines.value(0).section(QChar(' '), 1));
    const QRect work = RectFrom(lines.value(1).section(QChar(' '), 1));
    const int factor = scale.toInt();
    // The child reports logical pixels while the table holds the screen's own: 1600 x 1200 at
    // scale 2 must come back as 800 x 600. The work area is expected to be the entire screen.
    QCOMPARE(work, QRect(screen.topLeft() / factor, screen.size() / factor));
    QVERIFY(!frame.isEmpty());

    CheckAxis("across", frame.x(), frame.width(), work.x(), work.width(), across);
    CheckAxis("down", frame.y(), frame.height(), work.y(), work.height(), down);
  }
};

int main(int argc, char** argv) {
  // Decided before an application object exists, because ReportPlacement creates its own.
  if (qEnvironmentVariableIsSet(kReportVariable)) return ReportPlacement(argc, argv);
  auto app = CreatePlatformApplication(argc, argv);
  RegisterResources();
  WindowPlacementTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_window_placement.moc"
