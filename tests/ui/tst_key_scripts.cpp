// The key scripts both window systems play (tests/support/key_scripts.h), played on the Linux
// window: each script's Save As and export go to names typed into the real file dialog. With
// TW_KEY_SCRIPT_OUT set, the files are left in that folder for the comparison with the
// Windows window (tests/win32/same_bytes_as_linux.sh). Each file is also checked against what
// the window shows.

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "io/build_file.h"
#include "io/text_export.h"
#include "model/value_rules.h"
#include "tests/support/file_test_support.h"
#include "tests/support/key_scripts.h"

namespace {

QWidget* KeyTarget() {
  return QApplication::focusWidget() ? QApplication::focusWidget()
                                     : QApplication::activeModalWidget();
}

// Characters beyond ASCII arrive as the text of a key, as an input method gives them.
void TypeText(QWidget* target, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(target ? target : KeyTarget(), c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, target ? target : KeyTarget(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
  }
}

// Runs `action`; the modal dialog that opens meanwhile is activated and answered by `answer`.
bool AnswerDialogDuring(const std::function<void()>& action, const std::function<void()>& answer) {
  QWidget* const before = QApplication::activeModalWidget();
  bool answered = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (answered || !dialog || dialog == before || !dialog->isVisible()) return;
    answered = true;
    watch.stop();
    dialog->activateWindow();
    (void)QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
    answer();
  });
  watch.start(0);
  action();
  QCoreApplication::processEvents();
  return answered;
}

void Play(PlannerWindow& w, const key_scripts::Step& step) {
  using key_scripts::Act;
  switch (step.act) {
    case Act::kType:
      w.Type(step.skill, QString::fromUtf8(step.text));
      QTest::keyClick(w.Edit(step.skill), Qt::Key_Tab);
      break;
    case Act::kSpin: {
      NativeEdit* box = w.Edit(step.skill);
      w.ClickAt(box, QPoint(box->width() / 2, box->height() / 2));
      NativeSpin* spin = w.Spin(step.skill);
      // The right half of a horizontal spin steps up, the left half down.
      const QPoint arrow(step.amount > 0 ? spin->width() * 3 / 4 : spin->width() / 4,
                         spin->height() / 2);
      for (int i = 0; i < std::abs(step.amount); ++i) w.ClickAt(spin, arrow);
      QTest::keyClick(KeyTarget(), Qt::Key_Tab);
      break;
    }
    case Act::kGauge:
      w.ClickAt(w.Gauge(step.skill), QPoint(step.amount, 3));
      break;
    case Act::kPreset:
      w.ChooseMenuCommand(static_cast<unsigned>(key_scripts::PresetCommand(step)));
      break;
    case Act::kMemo:
      w.ClickAt(w.Memo(), QPoint(w.Memo()->width() / 2, w.Memo()->height() / 2));
      TypeText(w.Memo(), QString::fromUtf8(step.text));
      break;
  }
  QCoreApplication::processEvents();
}

}  // namespace

class KeyScriptsTest : public QObject {
  Q_OBJECT

  FolderPerTest m_files;

 private slots:
  void init() { m_files.Next(); }

  void saveAndExportWhatTheWindowShows() {
    const QString out = qEnvironmentVariableIsSet("TW_KEY_SCRIPT_OUT")
                            ? qEnvironmentVariable("TW_KEY_SCRIPT_OUT")
                            : m_files.Dir();
    QVERIFY(QDir().mkpath(out));
    for (const key_scripts::Script& script : key_scripts::Scripts()) {
      PlannerWindow w;
      SetModalServices(nullptr);
      for (const key_scripts::Step& step : script.steps) Play(w, step);
      const QString saved =
          out + QLatin1Char('/') + QString::fromUtf8(script.name) + QStringLiteral(".moe");
      const QString exported =
          out + QLatin1Char('/') + QString::fromUtf8(script.name) + QStringLiteral(".txt");
      QFile::remove(saved);
      QFile::remove(exported);
      for (const auto& [command, file] :
           {std::pair{ID_FILE_SAVE_AS_BUILD, saved}, std::pair{ID_FILE_EXPORT_TEXT, exported}}) {
        const bool answered = AnswerDialogDuring([&] { w.ChooseMenuCommand(command); },
                                                 [&] {
                                                   TypeText(nullptr, file);
                                                   QTest::keyClick(KeyTarget(), Qt::Key_Return);
                                                 });
        QVERIFY2(answered, script.name);
        QVERIFY2(QFile::exists(file), qPrintable(file));
      }

      model::SkillBuild build;
      QVERIFY(io::LoadBuildFile(QFile::encodeName(saved).toStdString(), build));
      for (const model::SkillInfo& s : model::kSkills)
        QCOMPARE(QString::fromStdString(model::FormatValue(build.Value(s.number))),
                 w.Edit(s.number)->text());
      const QString reference = m_files.File(QStringLiteral("reference.txt"));
      QCOMPARE(io::ExportBuildText(QFile::encodeName(reference).toStdString(), build).kind,
               io::SaveResult::kOk);
      QCOMPARE(ReadBytes(exported), ReadBytes(reference));
    }
  }
};

TW_TEST_MAIN(KeyScriptsTest)
#include "tst_key_scripts.moc"
