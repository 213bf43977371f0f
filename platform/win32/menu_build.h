#pragma once
// Native menus made from the program's menu resources.

#include "platform/resources.h"
#include "platform/win32/sdk.h"

// A popup menu with the template's items; the caller owns it.
HMENU CreatePopupFromTemplate(const MenuItemTemplate& popup);
// The menu bar of menu resource `id`, one popup per top-level item; nullptr without one.
HMENU CreateMenuBar(int id);
