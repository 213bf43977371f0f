#pragma once
// A dialog's left-aligned static texts shown whole in the font in use.

#include "platform/win32/sdk.h"

// The template's widths were fitted to the template's own font: where the font in use draws
// a label wider than its rectangle, a static reaches on to the right as far as its text,
// within the dialog, now and whenever its text changes. A static never becomes narrower
// than the template made it.
void KeepLabelsWhole(HWND dialog);
