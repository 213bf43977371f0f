/*
 * Claims drags that carry local files, for a window and its controls, and hands the dropped paths
 * to the window object as WM_DROPFILES. The URI list is read afresh at each drag event, and a list
 * without local files lets the event pass on.
 */
#include "platform/qt/file_drop_filter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "platform/cwnd.h"
#include "platform/qt/drop_files.h"
#include "platform/qt/handles.h"

namespace {

// The raw list, not QMimeData::urls(): that decodes names as UTF-8 text.
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
  static const QString kUriList = QStringLiteral("text/uri-list");
  if (!mime || !mime->hasFormat(kUriList)) return {};
  return LocalFilesOfUriList(mime->data(kUriList).toStdString());
}

}  // namespace

void FileDropFilter::Install(QWidget* window) {
  auto* filter = new FileDropFilter(window);
  window->installEventFilter(filter);
  // Covers the controls that exist now, so it must run once they are made.
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(filter);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedFiles(drag->mimeData()).empty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      DropFiles files{DroppedFiles(drop->mimeData())};
      if (files.paths.empty()) return false;
      drop->acceptProposedAction();
      // The window may be gone before the queued call runs; the pointer is then null and nothing
      // is sent.
      QPointer<QWidget> window = static_cast<QWidget*>(watched)->window();
      QMetaObject::invokeMethod(
          this,
          [window, files = std::move(files)]() mutable {
            if (CWnd* wnd = window ? CWnd::FromHandle(HwndOf(window)) : nullptr) {
              // The handle points at the lambda's own list and is valid only during this call.
              wnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(HdropOf(&files)), 0);
            }
          },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}
