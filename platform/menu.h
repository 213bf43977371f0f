#pragma once
// Menus built from the program's menu resources.

#include <memory>
#include <vector>

#include "platform/cwnd.h"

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

  HMENU GetSafeHmenu() const { return m_hMenu; }

 private:
  HMENU m_hMenu = nullptr;  // this object's own popup, when it is one
  std::vector<std::unique_ptr<CMenu>> m_popups;
};

// Runs a menu command in `owner`: WM_COMMAND with the command id, notification code 0 and
// no control.
void SendMenuCommand(CWnd* owner, UINT id);
