#include "ui/save_report.h"

#include <string>

#include "io/messages.h"
#include "platform/modal.h"
#include "runtime/recovery_copy.h"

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

void ReportRecoveryCopies() {
  std::string copies;
  for (const std::string& copy : rt::FindRecoveryCopies())
    copies += (copies.empty() ? "" : "\n") + copy;
  if (!copies.empty()) AfxMessageBox(io::WithPath(kRecoveryCopyFound, copies), MB_OK, 0);
}
