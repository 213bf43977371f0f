#include "ui/save_report.h"

#include "platform/modal.h"

void ReportSaveResult(io::SaveResult result, const char* cannotCreateText, const char* writeFailedText) {
  switch (result.kind) {
    case io::SaveResult::kOk:
      break;
    case io::SaveResult::kCannotCreate:
      AfxMessageBox(cannotCreateText, MB_OK, 0);
      break;
    case io::SaveResult::kWriteFailed:
      AfxMessageBox(writeFailedText, MB_OK, 0);
      break;
  }
}
