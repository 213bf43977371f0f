// Linked into a window program for the start-up benchmark: when the program's first top-level
// window has been painted, prints the moment (CLOCK_MONOTONIC, in nanoseconds) on standard
// output and ends the process at once, so that its peak memory is the start-up's.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstFrameProbe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!m_seen && event->type() == QEvent::Paint && receiver->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(receiver);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip) {
        m_seen = true;
        // The window's paint comes first in a frame, its children's after it: the frame is
        // complete once the event loop takes up its next piece of work.
        QMetaObject::invokeMethod(
            this,
            [] {
              std::printf("first-frame %lld\n", MonotonicNanoseconds());
              std::fflush(stdout);
              _exit(0);
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  bool m_seen = false;
};

void InstallFirstFrameProbe() { QCoreApplication::instance()->installEventFilter(new FirstFrameProbe(QCoreApplication::instance())); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
