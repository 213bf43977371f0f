#pragma once
// What each realisation makes of a popup of the program's menu resources, for CMenu.

#include "platform/resources.h"
#include "platform/win_api.h"

// A popup menu with the template's items; the caller owns it.
HMENU CreatePopupFromTemplate(const MenuItemTemplate& popup);
// Destroys a popup and its submenus; nothing for nullptr.
void DestroyPopup(HMENU menu);
