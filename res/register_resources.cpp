#include "res/resource.h"
#include "res/templates.h"

void RegisterResources() {
  resources::AddDialog(IDD_PLANNER_DIALOG, PlannerDialogTemplate);
  resources::AddDialog(IDD_ABOUTBOX, AboutDialogTemplate);
  resources::AddMenu(IDR_MAIN_MENU, MainMenuTemplate);
  resources::AddMenu(IDR_POPUP_MENU, PopupMenuTemplate);
  resources::AddIcon(IDR_MAINFRAME, ApplicationIconImages);
}
