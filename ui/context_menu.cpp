// The context menu, loaded anew from its resource on every right-button release.

#include "platform/menu.h"
#include "res/resource.h"
#include "ui/planner_dlg.h"

void CPlannerDlg::OnRButtonUp(UINT, POINT point) {
  CMenu menu;
  menu.LoadMenu(IDR_POPUP_MENU);
  CMenu* popup = menu.GetSubMenu(0);
  ClientToScreen(&point);
  if (popup) popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this, nullptr);
  menu.DestroyMenu();
  Default();
}
