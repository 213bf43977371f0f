#pragma once
// Telling the user how a save or an export went: nothing on success, else one message.

#include "io/file_result.h"

// notPutBackText names the recovery copy with its "%s".
void ReportSaveResult(const io::SaveResult& result, const char* cannotCreateText,
                      const char* writeFailedText, const char* notPutBackText);
