#pragma once
// The icons that windows of the program carry: the application's, and the small image of one.

#include "platform/win32/sdk.h"

// The icon UseAsApplicationIcon named, or none.
HICON ApplicationIcon();
// For an icon of AfxLoadIcon, its resource's image of the small icon's size (the caption's);
// any other icon as it is.
HICON SmallImageOf(HICON icon);
