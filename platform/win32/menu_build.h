#pragma once
// Native menu bars made from the program's menu resources.

#include "platform/resources.h"
#include "platform/win32/sdk.h"

// The menu bar of menu resource `id`, one popup per top-level item; nullptr without one.
HMENU CreateMenuBar(int id);
