#pragma once
// Telling the user how a save or an export went: nothing on success, else one message; and,
// at start, where the old build of a save that was killed waits.

#include "io/file_result.h"

// notPutBackText names the recovery copy with its "%s".
void ReportSaveResult(const io::SaveResult& result, const char* cannotCreateText,
                      const char* writeFailedText, const char* notPutBackText);

// One message naming the recovery copies that killed in-place saves left, when there are any.
void ReportRecoveryCopies();
