#include "platform/menu.h"

#include "platform/menu_popup.h"
#include "platform/win32/menu_build.h"
#include "platform/win32/text.h"

HMENU CreatePopupFromTemplate(const MenuItemTemplate& popup) {
  HMENU menu = ::CreatePopupMenu();
  for (const MenuItemTemplate& item : popup.items) {
    if (item.flags & MF_SEPARATOR) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item.flags & MF_POPUP) {
      // The parent owns the submenu from here on and destroys it with itself.
      ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupFromTemplate(item)),
                    WideText(item.text).c_str());
    } else {
      // The text after "\t" stands right-aligned as the key name; no shortcut is bound to it.
      ::AppendMenuW(menu, item.flags, item.id, WideText(item.text).c_str());
    }
  }
  return menu;
}

HMENU CreateMenuBar(int id) {
  const MenuTemplate* t = resources::FindMenu(id);
  if (!t) return nullptr;
  HMENU bar = ::CreateMenu();
  for (const MenuItemTemplate& item : t->items) {
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupFromTemplate(item)),
                  WideText(item.text).c_str());
  }
  return bar;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const void*) {
  if (!m_hMenu || !owner) return FALSE;
  // The chosen command comes back here and reaches the owner as the menu bar's commands do.
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
      m_hMenu, flags | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner->GetSafeHwnd(), nullptr));
  if (chosen) SendMenuCommand(owner, chosen);
  return TRUE;
}

void DestroyPopup(HMENU menu) {
  if (menu) ::DestroyMenu(menu);
}
