/*
 * Builds Qt menus from menu templates and turns a chosen item into WM_COMMAND for the owner. A
 * menu bar reports through the callback bound to its actions; a popup loaded by LoadMenu has no
 * callback, and TrackPopupMenu sends the command from the action that was chosen.
 */
#include "platform/qt/menu.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/qt/handles.h"

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::LoadMenu(int id) {
  const MenuTemplate* t = resources::FindMenu(id);
  if (!t) return FALSE;
  // Reached only once the template is found, so an unknown id leaves the loaded popups in place.
  DestroyMenu();
  for (const MenuItemTemplate& item : t->items) {
    auto popup = std::make_unique<CMenu>();
    // No parent, so the CMenu owns the popup and deletes it. The empty callback keeps the command
    // from being sent twice when the popup is tracked.
    popup->m_hMenu = HmenuOf(CreatePopup(item, nullptr, {}));
    m_popups.push_back(std::move(popup));
  }
  return TRUE;
}

CMenu* CMenu::GetSubMenu(int index) {
  if (index < 0 || index >= static_cast<int>(m_popups.size())) return nullptr;
  return m_popups[static_cast<std::size_t>(index)].get();
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner, const void*) {
  if (!m_hMenu) return FALSE;
  QAction* chosen = MenuOf(m_hMenu)->exec(QPoint(x, y));
  // Null when the popup was dismissed; the result is still TRUE.
  if (chosen && owner) SendMenuCommand(owner, chosen->data().toUInt());
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  // Pointers from GetSubMenu are invalid from here on.
  m_popups.clear();
  delete MenuOf(m_hMenu);
  m_hMenu = nullptr;
  return TRUE;
}

QMenu* CreatePopup(const MenuItemTemplate& popup, QWidget* parent, const std::function<void(UINT)>& onCommand) {
  auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
  for (const MenuItemTemplate& item : popup.items) {
    if (item.flags & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    if (item.flags & MF_POPUP) {
      menu->addMenu(CreatePopup(item, menu, onCommand));
      continue;
    }
    // The text after "\t" is shown as the key name only; no shortcut is bound to it.
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    action->setData(item.id);
    action->setEnabled((item.flags & MF_GRAYED) == 0);
    if (onCommand) {
      const UINT id = item.id;
      QObject::connect(action, &QAction::triggered, menu, [onCommand, id] { onCommand(id); });
    }
  }
  return menu;
}

QMenuBar* CreateMenuBar(int id, CWnd* owner, QWidget* parent) {
  const MenuTemplate* t = resources::FindMenu(id);
  auto* bar = new QMenuBar(parent);
  if (!t) return bar;
  // Holds the bare owner pointer, so the owner must outlive the bar.
  const auto onCommand = [owner](UINT command) { SendMenuCommand(owner, command); };
  for (const MenuItemTemplate& item : t->items) bar->addMenu(CreatePopup(item, bar, onCommand));
  return bar;
}

void SendMenuCommand(CWnd* owner, UINT id) { owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
