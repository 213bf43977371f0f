// The text export command.

#include "io/text_export.h"
#include "platform/modal.h"
#include "ui/messages.h"
#include "ui/planner_dlg.h"
#include "ui/save_report.h"

void CPlannerDlg::ExportText() {
  CFileDialog dialog(FALSE, ".txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFileFilter, this);
  if (dialog.DoModal() != IDOK) return;
  // A name the dialog cannot give as bytes comes back empty, which no file can be made under.
  ReportSaveResult(io::ExportBuildText(dialog.GetPathName(), m_build), kExportCreateFailed,
                   kExportWriteFailed, kExportNotPutBack);
}
