#pragma once
// Menus built from the program's menu resources.

#include <functional>
#include <memory>
#include <vector>

#include "platform/cwnd.h"
#include "platform/resources.h"

class QMenu;
class QMenuBar;
class QWidget;

class CMenu {
 public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // Loads menu resource `id`: one popup per top-level item.
  BOOL LoadMenu(int id);
  CMenu* GetSubMenu(int index);
  // Shows the popup at (x, y) in screen pixels and returns when it closes; a chosen item
  // reaches `owner` as a menu command.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const void* rect = nullptr);
  BOOL DestroyMenu();

  QMenu* GetSafeHmenu() const { return m_menu; }

 private:
  QMenu* m_menu = nullptr;  // this object's own popup, when it is one
  std::vector<std::unique_ptr<CMenu>> m_popups;
};

// A menu bar for `owner` from menu resource `id`; every chosen item is a menu command.
QMenuBar* CreateMenuBar(int id, CWnd* owner, QWidget* parent);

// A popup with the items of `popup`, each chosen item reported to onCommand.
QMenu* CreatePopup(const MenuItemTemplate& popup, QWidget* parent, const std::function<void(UINT)>& onCommand);

// Runs a menu command in `owner`: WM_COMMAND with the command id, notification code 0 and
// no control.
void SendMenuCommand(CWnd* owner, UINT id);
