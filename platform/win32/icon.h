#pragma once
// The icon that windows of the program carry when they set none of their own.

#include "platform/win32/sdk.h"

// The icon UseAsApplicationIcon named, or none.
HICON ApplicationIcon();
