// A stock plain text box of the memo box's font, size and settings, for driving from outside
// with the same keys as the planner's memo. Never installed.
//   tw_stock_memo START OUT       shows START's text (UTF-8); F12 and the end of the program
//                                 write the text to OUT (UTF-8, lines ending in "\n")
//   tw_stock_memo --clipboard IN  puts IN's text on the clipboard, says "ready" and holds
//                                 the clipboard until killed

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QShortcut>
#include <QStyleFactory>
#include <cstdio>

#include "platform/qt/dialog_units.h"
#include "platform/resources.h"
#include "res/resource.h"

namespace {

QString ReadUtf8(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Written aside and renamed, so that a reader never meets half a file.
bool WriteUtf8(const QString& path, const QString& text) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// The memo's rectangle and font as the planner's dialog template gives them.
bool ShapeLikeTheMemo(QPlainTextEdit& box) {
  RegisterResources();
  const DialogTemplate* t = resources::FindDialog(IDD_PLANNER_DIALOG);
  if (!t) return false;
  const QFont font = DialogFont(t->fontFace, t->fontPoints);
  const BaseUnits base = ComputeBaseUnits(font);
  for (const ControlTemplate& c : t->controls) {
    if (c.id != IDC_MEMO) continue;
    box.setFont(font);
    box.resize(DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, base.x, base.y).size());
    box.setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAsNeeded);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == QLatin1String("--clipboard")) {
    QGuiApplication::clipboard()->setText(ReadUtf8(args[2]));
    std::puts("ready");
    std::fflush(stdout);
    return QApplication::exec();
  }
  if (args.size() != 3) {
    std::fputs("usage: tw_stock_memo START OUT | --clipboard IN\n", stderr);
    return 2;
  }
  QPlainTextEdit box;
  if (!ShapeLikeTheMemo(box)) {
    std::fputs("tw_stock_memo: the planner's template has no memo\n", stderr);
    return 1;
  }
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box.setTabChangesFocus(true);
  box.setAccessibleName(QStringLiteral("MEMO"));
  box.setWindowTitle(QStringLiteral("stock memo"));
  box.setPlainText(ReadUtf8(args[1]));
  const QString out = args[2];
  const auto write = [&box, out] {
    if (!WriteUtf8(out, box.toPlainText())) std::fputs("tw_stock_memo: cannot write\n", stderr);
  };
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F12), &box);
  QObject::connect(shortcut, &QShortcut::activated, &box, write);
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &box, write);
  box.show();
  return QApplication::exec();
}
