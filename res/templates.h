#pragma once

#include "platform/resources.h"

DialogTemplate PlannerDialogTemplate();
DialogTemplate AboutDialogTemplate();
MenuTemplate MainMenuTemplate();
MenuTemplate PopupMenuTemplate();
std::vector<std::vector<std::string>> ApplicationIconImages();
