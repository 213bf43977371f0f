#include "platform/icon_handle.h"
#include "res/resource.h"
#include "res/templates.h"

void RegisterResources() {
  resources::AddDialog(IDD_PLANNER_DIALOG, PlannerDialogTemplate);
  resources::AddDialog(IDD_ABOUTBOX, AboutDialogTemplate);
  resources::AddMenu(IDR_MAIN_MENU, MainMenuTemplate);
  resources::AddMenu(IDR_POPUP_MENU, PopupMenuTemplate);
  resources::AddIconPicture(IDR_MAINFRAME, kApplicationIconPicture);
  resources::AddIcon(IDR_MAINFRAME, ApplicationIconImages);
  // The program file's icon: shown by every window that sets none of its own.
  UseAsApplicationIcon(IDR_MAINFRAME);
}
