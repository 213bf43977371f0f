#pragma once
// A dialog template of the program's resources as the system's in-memory extended dialog
// template, for CreateDialogIndirectParamW.

#include <vector>

#include "platform/resources.h"

// DWORD-aligned storage; the first byte is the template's.
std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialog);
