// The text export command.

#include "io/text_export.h"
#include "platform/modal.h"
#include "ui/messages.h"
#include "ui/planner_dlg.h"

void CPlannerDlg::ExportText() {
  CFileDialog dialog(FALSE, ".txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFileFilter, this);
  if (dialog.DoModal() != IDOK) return;
  switch (io::ExportBuildText(dialog.GetPathName(), m_build)) {
    case io::SaveResult::kOk:
      break;
    case io::SaveResult::kCannotCreate:
      AfxMessageBox(kExportCreateFailed, MB_OK, 0);
      break;
    case io::SaveResult::kWriteFailed:
      AfxMessageBox(kExportWriteFailed, MB_OK, 0);
      break;
  }
}
