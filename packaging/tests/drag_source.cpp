// A small program of its own that drags one file as a file manager does: the file as a URI
// list (its name's bytes percent-escaped) and as text. A press in its window starts the drag,
// and the program prints how the drag ended. It keeps running, as a file manager does, since
// the window that took the drop reads the data from it afterwards.
//   drag_source FILE
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QByteArray path) : m_path(std::move(path)) {
    setWindowTitle(QStringLiteral("drag source"));
    setGeometry(0, 0, 120, 120);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/uri-list"), "file://" + m_path.toPercentEncoding("/") + "\r\n");
    mime->setData(QStringLiteral("text/plain"), m_path);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    std::printf("drag ended: %s\n", done == Qt::CopyAction ? "copied" : "refused");
    std::fflush(stdout);
  }

 private:
  QByteArray m_path;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const QByteArray path(argv[1]);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  DragSource source(path);
  source.show();
  return QApplication::exec();
}
