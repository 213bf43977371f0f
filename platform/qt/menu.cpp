#include "platform/qt/menu.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/menu_popup.h"
#include "platform/qt/handles.h"

HMENU CreatePopupFromTemplate(const MenuItemTemplate& popup) {
  return HmenuOf(CreatePopup(popup, nullptr, {}));
}

void DestroyPopup(HMENU menu) { delete MenuOf(menu); }

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner, const void*) {
  if (!m_hMenu) return FALSE;
  QAction* chosen = MenuOf(m_hMenu)->exec(QPoint(x, y));
  // Null when the popup was dismissed; the result is still TRUE.
  if (chosen && owner) SendMenuCommand(owner, chosen->data().toUInt());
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
