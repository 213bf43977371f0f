// The menus of the program's menu resources, the same on every system; each realisation
// makes and shows the popups (platform/menu_popup.h).

#include "platform/menu.h"

#include "platform/menu_popup.h"

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::LoadMenu(int id) {
  const MenuTemplate* t = resources::FindMenu(id);
  if (!t) return FALSE;
  DestroyMenu();
  for (const MenuItemTemplate& item : t->items) {
    auto popup = std::make_unique<CMenu>();
    popup->m_hMenu = CreatePopupFromTemplate(item);
    m_popups.push_back(std::move(popup));
  }
  return TRUE;
}

CMenu* CMenu::GetSubMenu(int index) {
  if (index < 0 || index >= static_cast<int>(m_popups.size())) return nullptr;
  return m_popups[static_cast<std::size_t>(index)].get();
}

BOOL CMenu::DestroyMenu() {
  m_popups.clear();
  DestroyPopup(m_hMenu);
  m_hMenu = nullptr;
  return TRUE;
}

void SendMenuCommand(CWnd* owner, UINT id) { owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
