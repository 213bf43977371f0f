#include "platform/modal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QStringList>

#include "platform/qt/handles.h"
#include "platform/system_modals.h"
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
  if (owner && owner->GetSafeHwnd()) return WidgetOf(owner->GetSafeHwnd())->window();
  return QApplication::activeWindow();
}

// The entries of a filter "text|pattern|...||": the texts as the program gives them, for the
// type list, and the same entries as Qt's name filters, which take their patterns from the
// last parentheses of a text. A pattern of "*.*" means every file, names without a dot too,
// which is Qt's "*"; it also keeps the typed name's extension when the entry is chosen.
struct FileTypes {
  QStringList texts;
  QStringList filters;
};

FileTypes FileTypesOf(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  FileTypes types;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    const QString& text = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    types.texts << text;
    const bool endsInItsPatterns = text.endsWith(QStringLiteral("(%1)").arg(patterns));
    types.filters << (endsInItsPatterns ? text : QStringLiteral("%1 (%2)").arg(text, patterns));
  }
  return types;
}

// The type list shows each entry as the program wrote it; the dialog keeps filtering by the
// entry's Qt filter, which it looks up by position.
void ShowFileTypeTexts(QFileDialog& dialog, const QStringList& texts) {
  auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!list || list->count() != texts.size()) return;
  for (int i = 0; i < texts.size(); ++i) list->setItemText(i, texts[i]);
}

// The chosen file in its own bytes. The dialog knows names only as text: a name that is no
// UTF-8 comes back with U+FFFD in it, which names no file on disk, or another one.
std::string ChosenFile(const QString& path) {
  if (path.contains(QChar::ReplacementCharacter)) return {};
  return QFile::encodeName(path).toStdString();
}

class QtModalServices : public ModalServices {
 public:
  int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, OwnerWidget(owner));
    if ((type & MB_TYPEMASK) == MB_YESNO) {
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
    const FileTypes types = FileTypesOf(request.filter);
    dialog.setNameFilters(types.filters);
    ShowFileTypeTexts(dialog, types.texts);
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
    path = ChosenFile(dialog.selectedFiles().constFirst());
    return true;
  }
};

}  // namespace

ModalServices& SystemModalServices() {
  static QtModalServices real;
  return real;
}

int AfxMessageBox(const std::string& text, UINT type, UINT) {
  ModalFocusScope focus;
  CWnd* owner = QApplication::activeWindow()
                    ? CWnd::FromHandle(HwndOf(QApplication::activeWindow()))
                    : nullptr;
  return GetModalServices().MessageBox(owner, text, AfxGetAppName(), type);
}

INT_PTR CFileDialog::DoModal() {
  ModalFocusScope focus;
  return GetModalServices().FileDialog(m_parent, m_request, m_path) ? IDOK : IDCANCEL;
}
