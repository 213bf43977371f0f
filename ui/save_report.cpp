#include "ui/save_report.h"

#include "io/messages.h"
#include "platform/modal.h"

void ReportSaveResult(const io::SaveResult& result, const char* cannotCreateText,
                      const char* writeFailedText, const char* notPutBackText) {
  switch (result.kind) {
    case io::SaveResult::kOk:
      break;
    case io::SaveResult::kCannotCreate:
      AfxMessageBox(cannotCreateText, MB_OK, 0);
      break;
    case io::SaveResult::kWriteFailed:
      AfxMessageBox(writeFailedText, MB_OK, 0);
      break;
    case io::SaveResult::kNotPutBack:
      AfxMessageBox(io::WithPath(notPutBackText, result.reason.RecoveryCopy()), MB_OK, 0);
      break;
  }
}
