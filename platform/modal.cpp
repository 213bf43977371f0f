#include "platform/modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QStringList>

#include "platform/win_app.h"

namespace {

// A modal window takes the keyboard focus from the window below it, and gives it back when
// it closes; the box that had the focus sees the loss first, as with any other window.
class ModalFocusScope {
 public:
  ModalFocusScope() : m_focus(QApplication::focusWidget()) {
    if (m_focus) m_focus->clearFocus();
  }
  ~ModalFocusScope() {
    if (m_focus && m_focus->isVisible()) m_focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  ModalFocusScope(const ModalFocusScope&) = delete;
  ModalFocusScope& operator=(const ModalFocusScope&) = delete;

 private:
  QPointer<QWidget> m_focus;
};

QWidget* OwnerWidget(CWnd* owner) {
  if (owner && owner->GetSafeHwnd()) return owner->GetSafeHwnd()->window();
  return QApplication::activeWindow();
}

// "text|pattern|...||" as Qt's name filters. A pattern of "*.*" means every file here.
QStringList NameFilters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QChar('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    const QString& text = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    patterns.replace(QChar(';'), QChar(' '));
    // A text that already ends in its own patterns is shown as it stands.
    if (text.endsWith(QStringLiteral("(%1)").arg(patterns))) {
      filters << text;
    } else {
      filters << QStringLiteral("%1 (%2)").arg(text, patterns);
    }
  }
  return filters;
}

class QtModalServices : public ModalServices {
 public:
  int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, OwnerWidget(owner));
    if ((type & 0xF) == MB_YESNO) {
      box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      QAbstractButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      box.exec();
      return box.clickedButton() == no || !box.clickedButton() ? IDNO : IDYES;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return IDOK;
  }

  bool FileDialog(CWnd* owner, const FileDialogRequest& request, std::string& path) override {
    QFileDialog dialog(OwnerWidget(owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(NameFilters(request.filter));
    if (!request.defaultExt.empty()) {
      dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt).remove(0, request.defaultExt[0] == '.' ? 1 : 0));
    }
    if (request.open) {
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    } else {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().constFirst().toStdString();
    return true;
  }
};

ModalServices* g_services = nullptr;

}  // namespace

ModalServices& GetModalServices() {
  static QtModalServices real;
  return g_services ? *g_services : real;
}

void SetModalServices(ModalServices* services) { g_services = services; }

int AfxMessageBox(const std::string& text, UINT type, UINT) {
  ModalFocusScope focus;
  CWnd* owner = QApplication::activeWindow() ? CWnd::FromHandle(QApplication::activeWindow()) : nullptr;
  return GetModalServices().MessageBox(owner, text, AfxGetAppName(), type);
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char*, DWORD flags, const char* filter,
                         CWnd* parent)
    : m_request{openFileDialog != FALSE, defaultExt ? defaultExt : "", flags, filter ? filter : ""}, m_parent(parent) {}

INT_PTR CFileDialog::DoModal() {
  ModalFocusScope focus;
  return GetModalServices().FileDialog(m_parent, m_request, m_path) ? IDOK : IDCANCEL;
}
