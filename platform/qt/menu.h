#pragma once
// Qt's menus and menu bars from the program's menu resources.

#include <functional>

#include "platform/menu.h"
#include "platform/resources.h"

class QMenu;
class QMenuBar;
class QWidget;

// A menu bar for `owner` from menu resource `id`; every chosen item is a menu command.
QMenuBar* CreateMenuBar(int id, CWnd* owner, QWidget* parent);

// A popup with the items of `popup`, each chosen item reported to onCommand.
QMenu* CreatePopup(const MenuItemTemplate& popup, QWidget* parent,
                   const std::function<void(UINT)>& onCommand);
