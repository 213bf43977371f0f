#pragma once
// Telling the user how a save or an export went: nothing on success, else one message.

#include "io/file_result.h"

void ReportSaveResult(io::SaveResult result, const char* cannotCreateText, const char* writeFailedText);
