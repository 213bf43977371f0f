#pragma once
// A dialog's one-line edit boxes showing their whole text in the font in use.

#include "platform/win32/sdk.h"

// Where a box's text is wider than the room between its margins ("100.0" in a box of 20
// dialog units, in a font with wider digits than the template's), the box draws it in the
// same face condensed just enough, down to 70 % of its width, so that the text shows whole
// rather than scrolled off its first or last characters. A text that no condensed form fits
// between the box's margins ("-100.0") takes the margins' pixels as well; one wider still
// scrolls, as an edit box's text always can. Fitted now and whenever a box's text changes.
void KeepValueBoxesWhole(HWND dialog);
